/*
 * Checks the script reader from both sides. A small valid piece is parsed and its bars, events and
 * chords compared with values worked out by hand; a table of note names pins down which spellings
 * are accepted and their MIDI numbers; and a table of broken scripts must each raise an error with
 * the right line and wording.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/soundgen/SoundScript.h"

namespace ravu::soundgen {
namespace {

// States no bar count, so the reader has to work it out from the part's sequence.
const char* kSmallPiece = R"(music Small
tempo 120
meter 4
voice keys wave=tri attack=0.01 decay=0.5 sustain=0.5 release=0.2
pattern tune steps=4  # sharps are not comments:
  c4 d4 e4 - | F#m . G7 .
part lead keys window=c4 : tune*2 _
)";

TEST(SoundScriptTest, ReadsAPieceWithItsBarsNotesAndChords) {
    SoundScript s = parseSoundScript(kSmallPiece, "small.sound");
    EXPECT_EQ(s.kind, SoundScript::Kind::Music);
    EXPECT_EQ(s.bars, 5);  // two rounds of a two-bar pattern and a bar of rest
    ASSERT_EQ(s.parts.size(), 1u);
    // One entry per bar: the name stands where each round starts, at 0 and 2, and is not repeated
    // in the bar the pattern runs on into.
    EXPECT_EQ(s.parts[0].sequence, (std::vector<std::string>{"tune", "", "tune", "", ""}));
    const Pattern& p = s.patterns.at("tune");
    // Three notes and two chords; the hold and the two rests make no events of their own.
    ASSERT_EQ(p.events.size(), 5u);
    EXPECT_EQ(p.events[2].pitches, std::vector<double>{64});
    EXPECT_DOUBLE_EQ(p.events[2].length, 2.0);  // "e4 -" holds for two steps
    // Steps count from the start of the pattern, not of the bar, so the first step of bar two is
    // 4.
    EXPECT_DOUBLE_EQ(p.events[3].step, 4.0);
    // Chord tones are semitones above c, root first, wrapped at 12: F#m is 6, 9 and 13, which
    // becomes 1.
    EXPECT_EQ(p.events[3].chord, (std::vector<int>{6, 9, 1}));
    EXPECT_EQ(p.events[4].chord, (std::vector<int>{7, 11, 2, 5}));
    EXPECT_DOUBLE_EQ(s.parts[0].windowLow, 60.0);
}

TEST(SoundScriptTest, NoteNames) {
    struct Case {
        const char* name;
        bool ok;
        double midi;
    };
    // The number is 12 * (octave + 1) plus the semitone, so bb2 is 36 + 10 = 46. A leading b is
    // the note and a second one the flat. Results may pass MIDI's 127, as b9 does, but capitals, a
    // missing octave and a two-digit octave are refused.
    for (const Case& c : {Case{"c4", true, 60},
                          {"a4", true, 69},
                          {"f#3", true, 54},
                          {"bb2", true, 46},
                          {"c-1", true, 0},
                          {"b9", true, 131},
                          {"h4", false, 0},
                          {"C4", false, 0},
                          {"c", false, 0},
                          {"c10", false, 0},
                          {"e#", false, 0},
                          {"b", false, 0}}) {
        double midi = -1;
        EXPECT_EQ(parseNoteName(c.name, midi), c.ok) << c.name;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(midi, c.midi) << c.name;
        }
    }
}

// Every fault names the source and the line it is on, so a typo never becomes a silent rest.
TEST(SoundScriptTest, FaultsNameTheSourceAndTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"", 1, "empty"},
        {"tempo 120\n", 1, "starts with"},
        {"music M\ntempo fast\n", 2, "not a number"},
        {"music M\nvoice v\n  decay=inf\n", 3, "not a number"},
        {"effect E\nlength 600\n", 2, "length"},
        {"music M\nvoice v wave=saw\n\nvoice v wave=tri\n", 4, "defined twice"},
        {"music M\nvoice v wave=wobble\n", 2, "unknown wave"},
        {"music M\nvoice v wave=saw\n  colour=red\n", 3, "unknown key"},
        {"music M\nvoice v attack=0.1 decay=0\n", 2, "envelope"},
        {"music M\npattern p steps=4\n  c4 d4 e4 | c4 d4 e4 f4\n", 3, "3 steps, not 4"},
        {"music M\npattern p steps=4\n  c4 d4\n  e4 q4\n", 4, "not a note"},
        {"music M\npattern p steps=2\n  - c4\n", 3, "holds nothing"},
        {"music M\nvoice v\npattern p steps=1\n  c4\npart a w : p\n", 5, "unknown voice"},
        {"music M\nvoice v\npattern p steps=1\n  c4\npart a v : p q\n", 5, "unknown pattern"},
        {"music M\nvoice v\npattern p steps=1\n  c4\npart a v : p\nbars 1\nrepeatfrom 9\n", 1,
         "repeatfrom"},
        {"music M\nplays twice\n", 2, "plays wants"},
        {"  indented\n", 1, "nothing to continue"},
        {"effect E\nlength 1\n", 1, "without layers"},
        {"effect E\nlayer dur=0.1 repeat=0\n", 2, "repeat"},
        {"effect E\ntempo 90\n", 2, "unknown statement"},
    };
    for (const Case& c : cases) {
        // A script that parses without throwing has to be failed by hand, or the case would pass
        // unnoticed.
        try {
            parseSoundScript(c.text, "broken.sound");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SoundScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << "\n" << e.what();
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(what.rfind("broken.sound:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace ravu::soundgen
