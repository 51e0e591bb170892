/*
 * Reads the text of a sound source into a SoundScript. The text is first split into statements,
 * each an unindented line with its continuations, and these are then applied in order: the first
 * sets the kind and name, and the rest fill in the script. Parts look up voices and patterns as
 * they are read, so both must be defined above the part that uses them. Checks that concern the
 * whole piece wait until the last statement. Errors are thrown as SoundScriptError with a line
 * number, and the public entry point adds the source's name.
 */
#include "tools/soundgen/SoundScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

namespace ravu::soundgen {
namespace {

// Each word keeps its own line number, so an error deep in a continued statement points at the
// right line.
struct Word {
    std::string text;
    int line;
};

// One statement: an unindented line and the indented lines that continue it.
struct Statement {
    std::vector<Word> words;
    int line = 0;
};

std::vector<Statement> splitStatements(std::string_view text) {
    std::vector<Statement> out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // After a final newline this equals the text's size and yields one more, empty line; after
        // an unterminated last line it is one past the size and ends the loop.
        pos = end + 1;
        ++lineNo;
        // A comment starts at a '#' that begins a word; inside one it is a sharp (f#3).
        for (size_t h = line.find('#'); h != std::string_view::npos; h = line.find('#', h + 1)) {
            if (h == 0 || std::isspace(static_cast<unsigned char>(line[h - 1]))) {
                line = line.substr(0, h);
                break;
            }
        }
        // Judged before the words are split, since splitting discards the leading space that marks
        // a continuation.
        bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        std::vector<Word> words;
        // Splitting by isspace also drops a carriage return, so files with Windows line ends read
        // the same.
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            if (j > i) words.push_back({std::string(line.substr(i, j - i)), lineNo});
            i = j;
        }
        // Blank and comment-only lines are skipped before the indent matters, so they may stand
        // inside a statement without ending it.
        if (words.empty()) continue;
        if (!indented || out.empty()) {
            if (indented) throw SoundScriptError(lineNo, "indented line with nothing to continue");
            out.push_back({{}, lineNo});
        }
        auto& w = out.back().words;
        w.insert(w.end(), words.begin(), words.end());
        if (end == text.size()) break;
    }
    return out;
}

// The whole text must be one finite number: "1.5s", an empty value, "+3", "inf" and "nan" are all
// errors. Later range checks rely on this, because a NaN would slip through their comparisons.
double number(const Word& w, std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw SoundScriptError(w.line,
                               "not a number: '" + std::string(s) + "' in '" + w.text + "'");
    return v;
}

// A pitch written as a note name or as a MIDI number.
double pitchOf(const Word& w, std::string_view s) {
    double midi = 0;
    // A note name begins with a letter from a to g and a number does not, so trying the name first
    // cannot hide a number. Fractions such as 60.5 are accepted as MIDI pitches.
    if (parseNoteName(s, midi)) return midi;
    return number(w, s);
}

// A frequency written in Hz or as a note name.
double freqOf(const Word& w, std::string_view s) {
    double midi = 0;
    if (parseNoteName(s, midi)) return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
    return number(w, s);
}

// Empty pieces are kept, so "1,,2" gives three and the middle one fails as a number instead of
// vanishing. There is at least one piece even for empty text, which lets callers read the first
// without a check. The pieces are views into `s` and must not outlive it.
std::vector<std::string_view> splitOn(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(
            s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::vector<double> numbers(const Word& w, std::string_view s) {
    std::vector<double> out;
    for (auto part : splitOn(s, ',')) out.push_back(number(w, part));
    return out;
}

// 0 dB gives 1, -6 dB about 0.5 and -20 dB gives 0.1.
double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Entry n - 1 holds the amplitude of harmonic n, up to 64, and a sine is the first alone. The
// triangle's odd harmonics alternate in sign: 1, -1/9, 1/25, because n / 2 is 0, 1, 2 for n = 1,
// 3, 5. An unknown name throws on the first pass.
std::vector<double> namedWave(const Word& w, std::string_view name) {
    std::vector<double> h;
    if (name == "sine") return {1.0};
    for (int n = 1; n <= 64; ++n) {
        if (name == "saw")
            h.push_back(1.0 / n);
        else if (name == "square")
            h.push_back(n % 2 ? 1.0 / n : 0.0);
        else if (name == "tri")
            h.push_back(n % 2 ? ((n / 2) % 2 ? -1.0 : 1.0) / (n * n) : 0.0);
        else
            throw SoundScriptError(w.line, "unknown wave '" + std::string(name) + "'");
    }
    return h;
}

// Applies one key=value to a tone; false when the key is not a tone key.
bool toneKey(Tone& t, const Word& w, std::string_view key, std::string_view val) {
    // The keys that take one plain number.
    static const std::map<std::string_view, double Tone::*> plain = {
        {"ratio", &Tone::fmRatio},       {"index", &Tone::fmIndex},
        {"idecay", &Tone::fmIndexDecay}, {"isustain", &Tone::fmIndexSustain},
        {"noise", &Tone::noise},         {"attack", &Tone::attack},
        {"decay", &Tone::decay},         {"sustain", &Tone::sustain},
        {"release", &Tone::release},     {"lowpass", &Tone::lowpass},
        {"lpenv", &Tone::lowpassEnv},    {"keytrack", &Tone::keytrack},
        {"q", &Tone::resonance},         {"highpass", &Tone::highpass},
        {"detune", &Tone::detuneCents},  {"spread", &Tone::spread},
        {"burstgap", &Tone::burstGap}};
    if (auto it = plain.find(key); it != plain.end()) {
        t.*(it->second) = number(w, val);
        return true;
    }
    // Returns the full list as well, so vibrato can pick up its optional third value.
    auto pair = [&](double& a, double& b) {
        auto v = numbers(w, val);
        if (v.size() < 2)
            throw SoundScriptError(w.line, "'" + std::string(key) + "' wants two values");
        a = v[0];
        b = v[1];
        return v;
    };
    if (key == "osc") {
        if (val == "wave")
            t.osc = Tone::Osc::Wave;
        else if (val == "fm")
            t.osc = Tone::Osc::Fm;
        else if (val == "noise")
            t.osc = Tone::Osc::Noise;
        else
            throw SoundScriptError(w.line, "unknown osc '" + std::string(val) + "'");
    } else if (key == "wave") {
        // Shares its field with `harmonics`, so whichever of the two keys comes later wins.
        t.harmonics = namedWave(w, val);
    } else if (key == "harmonics") {
        t.harmonics = numbers(w, val);
    } else if (key == "vibrato") {
        auto v = pair(t.vibratoRate, t.vibratoCents);
        if (v.size() > 2) t.vibratoDelay = v[2];
    } else if (key == "sweep") {
        pair(t.sweepSemis, t.sweepTime);
    } else if (key == "formants") {
        t.formants = numbers(w, val);
    } else if (key == "unison") {
        // The fraction is cut off, so 2.9 becomes 2; the range is checked in checkTone.
        t.unison = static_cast<int>(number(w, val));
    } else if (key == "bursts") {
        t.bursts = static_cast<int>(number(w, val));
    } else if (key == "gain") {
        t.gain = dbToGain(number(w, val));
    } else if (key == "pitch") {
        t.pitch = pitchOf(w, val);
    } else {
        return false;
    }
    return true;
}

// Runs after all keys of a statement have been applied, so their order doesn't matter and the
// values left at their defaults are checked too.
void checkTone(const Tone& t, int line) {
    if (t.attack < 0 || t.decay <= 0 || t.release <= 0 || t.sustain < 0 || t.sustain > 1)
        throw SoundScriptError(line,
                               "envelope wants attack >= 0, decay and release > 0, sustain 0..1");
    if (t.unison < 1 || t.unison > 8) throw SoundScriptError(line, "unison must be 1..8");
    if (t.bursts < 1 || t.bursts > 16) throw SoundScriptError(line, "bursts must be 1..16");
    if (t.lowpass <= 0) throw SoundScriptError(line, "lowpass must be positive");
}

// Splits each word at its first '=' and hands both halves to `f`, which returns false for a key it
// doesn't know; that becomes the error here. An empty key or value is refused before `f` sees it.
// `from` skips the words in front of the keys, such as the statement's own name.
void forEachKey(const std::vector<Word>& words, size_t from,
                const std::function<bool(const Word&, std::string_view, std::string_view)>& f) {
    for (size_t i = from; i < words.size(); ++i) {
        const Word& w = words[i];
        size_t eq = w.text.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == w.text.size())
            throw SoundScriptError(w.line, "expected key=value, got '" + w.text + "'");
        std::string_view s = w.text;
        if (!f(w, s.substr(0, eq), s.substr(eq + 1)))
            throw SoundScriptError(w.line, "unknown key '" + std::string(s.substr(0, eq)) + "'");
    }
}

// Pitch classes of a chord symbol like "Am7", "F#", "Bbmaj7" or "Gsus4"; the bass after a slash
// is left to the bass part.
bool parseChord(std::string_view s, std::vector<int>& pcs) {
    // Semitones above C for the letters A to G, so A is 9 and C is 0.
    static const int letterPc[] = {9, 11, 0, 2, 4, 5, 7};
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    int root = letterPc[s[0] - 'A'];
    size_t i = 1;
    // The accidental is taken before the kind is looked up, so "Bb7" is root 10 with kind "7".
    // "Cb" leaves the root at -1, which the wrap below turns into 11.
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) root += s[i++] == '#' ? 1 : -1;
    std::string_view q = s.substr(i);
    if (size_t slash = q.find('/'); slash != std::string_view::npos) q = q.substr(0, slash);
    static const std::map<std::string_view, std::vector<int>> kinds = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}},   {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},   {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},
        {"6", {0, 4, 7, 9}},   {"m6", {0, 3, 7, 9}},      {"9", {0, 4, 7, 10, 14}},
        {"dim", {0, 3, 6}},    {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
        {"5", {0, 7}}};
    auto it = kinds.find(q);
    // `pcs` is untouched on failure, so the event's chord stays empty and the word can still be
    // tried as notes.
    if (it == kinds.end()) return false;
    pcs.clear();
    // Wraps into 0 to 11 and keeps the order of the intervals. "Bbmaj7" has root 10, so 10, 14, 17
    // and 21 become 10, 2, 5 and 9. The second addition handles a negative root.
    for (int iv : it->second) pcs.push_back(((root + iv) % 12 + 12) % 12);
    return true;
}

void parsePattern(SoundScript& s, const Statement& st) {
    const auto& w = st.words;
    if (w.size() < 2) throw SoundScriptError(st.line, "pattern wants a name");
    Pattern p;
    size_t i = 2;
    // The step count is recognised just here, right after the name, because the steps below are
    // counted against it.
    if (i < w.size() && w[i].text.rfind("steps=", 0) == 0) {
        p.steps = static_cast<int>(number(w[i], std::string_view(w[i].text).substr(6)));
        ++i;
    }
    if (p.steps < 1 || p.steps > 64) throw SoundScriptError(st.line, "steps must be 1..64");
    int stepInBar = 0;
    // The event a following '-' lengthens, or null after a rest. It points into the event list, so
    // it is set again after each push_back, which may move the list. Bar lines leave it alone, so
    // a note can be held into the next bar.
    Event* last = nullptr;
    auto closeBar = [&](int line) {
        // A bar must hold its exact number of steps. That also refuses a leading bar line or two
        // in a row, since such a bar has none.
        if (stepInBar != p.steps)
            throw SoundScriptError(line, "bar " + std::to_string(p.bars + 1) + " of pattern '" +
                                             w[1].text + "' has " + std::to_string(stepInBar) +
                                             " steps, not " + std::to_string(p.steps));
        ++p.bars;
        stepInBar = 0;
    };
    for (; i < w.size(); ++i) {
        const std::string& t = w[i].text;
        if (t == "|") {
            closeBar(w[i].line);
            continue;
        }
        // A word arriving when the bar is full closes it first: with steps=4, the fifth word opens
        // bar 2 with or without a '|'.
        if (stepInBar == p.steps) closeBar(w[i].line);  // a missing last bar line is forgiven
        // Counted from the start of the pattern: with 16 steps, the third step of the second bar
        // is 18.
        double step = p.bars * p.steps + stepInBar;
        ++stepInBar;
        if (t == ".") {
            last = nullptr;
            continue;
        }
        if (t == "-") {
            if (!last) throw SoundScriptError(w[i].line, "'-' holds nothing");
            // The hold has already used up its own step above, so the note grows by one and the
            // bar's count stays right.
            last->length += 1;
            continue;
        }
        Event e;
        e.step = step;
        std::string_view body = t;
        // Words are not empty, so back() is valid here. A lone '!' or '?' leaves an empty body,
        // which fails below as neither chord nor note.
        if (body.back() == '!')
            e.velocity = 1.0, body.remove_suffix(1);
        else if (body.back() == '?')
            e.velocity = 0.5, body.remove_suffix(1);
        // A plain hit changes nothing: with no chord and no pitches, the renderer uses the voice's
        // own pitch. X and o set their velocity after the suffix was read, so "o!" still plays at
        // 0.45.
        if (body == "x") {
        } else if (body == "X")
            e.velocity = 1.0;
        else if (body == "o")
            e.velocity = 0.45;
        else if (!parseChord(body, e.chord)) {
            // Chords begin with a capital and notes with a small letter, so "A" is a chord and
            // "a4" a note. "c4+e4+g4" stacks several notes on one step.
            for (auto n : splitOn(body, '+')) {
                double midi = 0;
                if (!parseNoteName(n, midi))
                    throw SoundScriptError(w[i].line, "not a note, chord or hit: '" + t + "'");
                e.pitches.push_back(midi);
            }
        }
        p.events.push_back(e);
        last = &p.events.back();
    }
    // Closes a last bar that has no bar line; a short one is still an error.
    if (stepInBar > 0) closeBar(st.line);
    if (p.bars == 0) throw SoundScriptError(st.line, "pattern '" + w[1].text + "' is empty");
    // emplace keeps the first definition, so a repeated name is reported rather than replacing it.
    if (!s.patterns.emplace(w[1].text, std::move(p)).second)
        throw SoundScriptError(st.line, "pattern '" + w[1].text + "' defined twice");
}

void parsePart(SoundScript& s, const Statement& st) {
    const auto& w = st.words;
    if (w.size() < 3) throw SoundScriptError(st.line, "part wants a name and a voice");
    Part part;
    part.name = w[1].text;
    part.voice = w[2].text;
    if (!s.voices.count(part.voice))
        throw SoundScriptError(st.line,
                               "part '" + part.name + "' uses unknown voice '" + part.voice + "'");
    // The colon must be a word of its own. Keys lie between the voice and it, and the sequence
    // follows.
    size_t colon = 3;
    while (colon < w.size() && w[colon].text != ":") ++colon;
    if (colon == w.size()) throw SoundScriptError(st.line, "part wants ': pattern ...'");
    std::vector<Word> keys(w.begin() + 3, w.begin() + colon);
    forEachKey(keys, 0, [&](const Word& kw, std::string_view k, std::string_view v) {
        if (k == "gain")
            part.gain = dbToGain(number(kw, v));
        else if (k == "pan")
            part.pan = number(kw, v);
        else if (k == "reverb")
            part.reverb = number(kw, v);
        else if (k == "echo")
            part.echo = number(kw, v);
        else if (k == "window")
            part.windowLow = pitchOf(kw, v);
        else if (k == "swing")
            part.swing = number(kw, v);
        else if (k == "human")
            part.human = number(kw, v);
        else
            return false;
        return true;
    });
    for (size_t i = colon + 1; i < w.size(); ++i) {
        std::string_view t = w[i].text;
        int times = 1;
        // The count applies to rests too, so "_*4" is four empty bars.
        if (size_t star = t.find('*'); star != std::string_view::npos) {
            times = static_cast<int>(number(w[i], t.substr(star + 1)));
            t = t.substr(0, star);
            if (times < 1) throw SoundScriptError(w[i].line, "repeat count must be positive");
        }
        if (t == "_") {
            for (int k = 0; k < times; ++k) part.sequence.push_back("");
            continue;
        }
        auto it = s.patterns.find(std::string(t));
        if (it == s.patterns.end())
            throw SoundScriptError(w[i].line, "unknown pattern '" + std::string(t) + "'");
        // The sequence has one entry per bar, so an index is a bar number. If A lasts two bars and
        // B one, "A*2 _ B" becomes A, empty, A, empty, empty, B. The name stands at the first bar
        // of each run alone, or the renderer would start the pattern again in its second.
        for (int k = 0; k < times; ++k)
            for (int b = 0; b < it->second.bars; ++b)
                part.sequence.push_back(b == 0 ? std::string(t) : std::string());
    }
    s.parts.push_back(std::move(part));
}

void parseLayer(SoundScript& s, const Statement& st) {
    Layer l;
    forEachKey(st.words, 1, [&](const Word& w, std::string_view k, std::string_view v) {
        // Tone keys are tried first, so a layer key that shares a tone key's name would not be
        // reached.
        if (toneKey(l.tone, w, k, v)) return true;
        if (k == "at")
            l.at = number(w, v);
        else if (k == "dur")
            l.dur = number(w, v);
        else if (k == "freq") {
            auto ends = splitOn(v, '>');
            if (ends.size() > 2) throw SoundScriptError(w.line, "freq wants 'from' or 'from>to'");
            l.freqFrom = freqOf(w, ends[0]);
            // Without a '>', both ends are equal and the pitch holds; 880>440 glides down an
            // octave.
            l.freqTo = ends.size() == 2 ? freqOf(w, ends[1]) : l.freqFrom;
        } else if (k == "notes") {
            // The renderer steps through these with each repeat and starts over when they run out.
            for (auto n : splitOn(v, ',')) l.notes.push_back(pitchOf(w, n));
        } else if (k == "repeat")
            l.repeat = static_cast<int>(number(w, v));
        else if (k == "every")
            l.every = number(w, v);
        else if (k == "step")
            l.pitchStep = number(w, v);
        else if (k == "jitter")
            l.jitter = number(w, v);
        else if (k == "pan")
            l.pan = number(w, v);
        else if (k == "vel")
            l.velocity = number(w, v);
        else if (k == "reverb")
            l.reverb = number(w, v);
        else
            return false;
        return true;
    });
    checkTone(l.tone, st.line);
    // The renderer divides by freqFrom when notes are given, so a frequency of zero must not get
    // through.
    if (l.dur <= 0 || l.at < 0 || l.repeat < 1 || l.repeat > 64 || l.freqFrom <= 0 || l.freqTo <= 0)
        throw SoundScriptError(st.line, "layer wants dur > 0, at >= 0, repeat 1..64, freq > 0");
    s.layers.push_back(std::move(l));
}

}  // namespace

bool parseNoteName(std::string_view s, double& midi) {
    static const int letterPc[] = {9, 11, 0, 2, 4, 5, 7};
    // The length check comes first because the character after the letter is read below.
    if (s.size() < 2 || s[0] < 'a' || s[0] > 'g') return false;
    int pc = letterPc[s[0] - 'a'];
    size_t i = 1;
    // A 'b' counts as a flat when something follows it. "bb3" is B flat, 12 * 4 + 10 = 58, while
    // "b3" is 59, its 'b' being the letter. "cb" has no octave left and is refused.
    if (s[i] == '#' || (s[i] == 'b' && i + 1 < s.size())) pc += s[i++] == '#' ? 1 : -1;
    int octave = 0;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), octave);
    if (ec != std::errc() || p != s.data() + s.size() || octave < -1 || octave > 9) return false;
    // Octave -1 starts at 0, so c4 is 12 * 5 = 60 and a4 is 69. `midi` is written on success
    // alone.
    midi = 12.0 * (octave + 1) + pc;
    return true;
}

static SoundScript parseText(std::string_view text) {
    SoundScript s;
    auto statements = splitStatements(text);
    if (statements.empty()) throw SoundScriptError(1, "empty sound source");
    bool first = true;
    for (const auto& st : statements) {
        const auto& w = st.words;
        const std::string& d = w[0].text;
        // Checks that the statement has exactly one value and returns that word; calling it twice
        // in one expression gives the same word.
        auto one = [&]() -> const Word& {
            if (w.size() != 2) throw SoundScriptError(st.line, "'" + d + "' wants one value");
            return w[1];
        };
        if (first) {
            if (d != "music" && d != "effect")
                throw SoundScriptError(st.line,
                                       "a sound source starts with 'music NAME' or 'effect NAME'");
            s.kind = d == "music" ? SoundScript::Kind::Music : SoundScript::Kind::Effect;
            s.name = one().text;
            first = false;
            continue;
        }
        // Known from the first statement on. The branches below test it, so a music statement
        // inside an effect, or the reverse, ends as an unknown statement.
        bool music = s.kind == SoundScript::Kind::Music;
        if (d == "level")
            s.levelDb = number(one(), one().text);
        else if (d == "limit") {
            s.limitDb = number(one(), one().text);
            if (s.limitDb < 0 || s.limitDb > 12)
                throw SoundScriptError(st.line, "limit must be 0..12 dB");
        } else if (d == "space") {
            forEachKey(w, 1, [&](const Word& kw, std::string_view k, std::string_view v) {
                if (k == "size")
                    s.space.reverbSize = number(kw, v);
                else if (k == "damp")
                    s.space.reverbDamp = number(kw, v);
                else if (k == "wet")
                    s.space.reverbWet = number(kw, v);
                else if (k == "echo")
                    s.space.echoBeats = number(kw, v);
                else if (k == "feedback")
                    s.space.echoFeedback = number(kw, v);
                else
                    return false;
                return true;
            });
            // These limits keep both feedback loops below 1: size 0.98 gives the room's combs
            // 0.9744, and the echo stays at 0.9 or less. Without them the repeats could grow
            // instead of fading.
            if (s.space.reverbSize < 0 || s.space.reverbSize > 0.98 || s.space.echoFeedback < 0 ||
                s.space.echoFeedback > 0.9 || s.space.echoBeats <= 0)
                throw SoundScriptError(st.line,
                                       "space wants size 0..0.98, feedback 0..0.9, echo > 0");
        } else if (music && d == "tempo")
            s.tempo = number(one(), one().text);
        else if (music && d == "meter")
            s.meter = static_cast<int>(number(one(), one().text));
        else if (music && d == "bars")
            s.bars = static_cast<int>(number(one(), one().text));
        else if (music && d == "transpose")
            s.transpose = number(one(), one().text);
        else if (music && d == "repeatfrom")
            s.repeatFrom = number(one(), one().text);
        else if (music && d == "plays") {
            const std::string& how = one().text;
            if (how != "once" && how != "loop")
                throw SoundScriptError(st.line, "plays wants 'once' or 'loop'");
            s.playsOnce = how == "once";
        } else if (music && d == "voice") {
            if (w.size() < 2) throw SoundScriptError(st.line, "voice wants a name");
            Tone t;
            forEachKey(w, 2, [&](const Word& kw, std::string_view k, std::string_view v) {
                // A false result makes forEachKey report the key, since a voice has no keys
                // besides those of its tone.
                return toneKey(t, kw, k, v);
            });
            checkTone(t, st.line);
            if (!s.voices.emplace(w[1].text, t).second)
                throw SoundScriptError(st.line, "voice '" + w[1].text + "' defined twice");
        } else if (music && d == "pattern")
            parsePattern(s, st);
        else if (music && d == "part")
            parsePart(s, st);
        else if (!music && d == "length") {
            s.length = number(one(), one().text);
            // A length of 0 leaves the renderer to work out the end from the layers.
            if (s.length < 0 || s.length > 30)
                throw SoundScriptError(st.line, "length must be 0..30 s");
        } else if (!music && d == "layer")
            parseLayer(s, st);
        else
            throw SoundScriptError(st.line, "unknown statement '" + d + "'");
    }
    if (s.kind == SoundScript::Kind::Music) {
        if (s.tempo < 20 || s.tempo > 300 || s.meter < 1 || s.meter > 16)
            throw SoundScriptError(1, "music wants tempo 20..300 and meter 1..16");
        if (s.parts.empty()) throw SoundScriptError(1, "music without parts");
        int longest = 0;
        for (const auto& p : s.parts)
            longest = std::max<int>(longest, static_cast<int>(p.sequence.size()));
        // A bar count of 0 takes the longest part's length. Shorter parts are silent for the rest
        // of the piece.
        if (s.bars == 0) s.bars = longest;
        for (const auto& p : s.parts)
            if (static_cast<int>(p.sequence.size()) > s.bars)
                throw SoundScriptError(
                    1, "part '" + p.name + "' runs " + std::to_string(p.sequence.size()) +
                           " bars, longer than the piece's " + std::to_string(s.bars));
        // With zero or negative bars the piece has no positive length, so this refuses them too,
        // even when repeatFrom is 0. The renderer's period depends on that.
        if (s.repeatFrom < 0 || s.repeatFrom >= s.bars * s.barSeconds())
            throw SoundScriptError(1, "repeatfrom must lie within the piece");
        if (s.playsOnce && s.repeatFrom > 0)
            throw SoundScriptError(1, "a piece that plays once has no repeatfrom");
    } else if (s.layers.empty()) {
        throw SoundScriptError(1, "effect without layers");
    }
    return s;
}

SoundScript parseSoundScript(std::string_view text, const std::string& source) {
    try {
        return parseText(text);
    } catch (const SoundScriptError& e) {
        // parseText knows lines but not the source, so the error is thrown again with the same
        // line and message and the name added.
        throw SoundScriptError(e.line(), e.message(), source);
    }
}

}  // namespace ravu::soundgen
