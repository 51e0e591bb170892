/*
 * Plays one background track at a time and fires off short effects through the sound port.
 * setMainSound() remembers the chosen number in mainSoundFlg, stops the running track and starts
 * the new one at the level set by setLevels(). Effects take their level from the same fields when
 * they are called.
 */
#include "common/MainSound.h"

#include "runtime/sound/SoundPort.h"

namespace ravu {

namespace {

// Long enough to outlast any session; each repetition starts again at the start position.
constexpr int LOOP_PLAYS = 10000;

}  // namespace

void MainSound::setMainSound(int n) {
    // The number stays remembered after stopMainSound(), so asking for the same track then does
    // nothing; RESTART is the way to bring it back.
    if (n == mainSoundFlg) return;
    // RESTART is not stored, so the switch below sees the remembered track: with FIELD remembered,
    // 99 stops it and plays FIELD again.
    if (n != RESTART) mainSoundFlg = n;
    stopMainSound();
    if (!port_) return;
    // The start positions skip the short silent lead-in at the head of each track, so the
    // repetitions join without a gap.
    switch (mainSoundFlg) {
        case FIELD:
            mainChannel = port_->playTrack("KodaiSound", 50, LOOP_PLAYS, mainTransform);
            break;
        case MEMORY:
            mainChannel = port_->playTrack("MemorySound", 30, LOOP_PLAYS, soundTransform100);
            break;
        case OPENING:
            mainChannel = port_->playTrack("Op1Sound", 40, LOOP_PLAYS, soundTransform50);
            break;
        case ENDING:
            // Plays once, without repeating. mainSoundFlg stays at ENDING when it runs out, so
            // another request for ENDING is ignored.
            mainChannel = port_->playTrack("EndingSound", 0, 1, soundTransform100);
            break;
        // Silencing numbers end up here with the old track already stopped; being remembered, they
        // also keep a later RESTART silent.
        default:
            break;
    }
}

void MainSound::setLevels(bool on) {
    mainTransform = on ? 0.3 : 0;
    soundTransform50 = on ? 0.5 : 0;
    soundTransform100 = on ? 1 : 0;
    clickSoundTransform = on ? 1 : 0;
    if (mainChannel) mainChannel->setVolume(mainTransform);
}

void MainSound::stopMainSound() {
    if (mainChannel) {
        mainChannel->stop();
        mainChannel.reset();
    }
}

// No handle is kept, so an effect that has started can be neither stopped nor changed in level
// from here.
void MainSound::effect(const char* name, double level, int plays) {
    if (port_) port_->play(name, 0, plays, level);
}

void MainSound::clickSE() {
    effect("ClickSound", clickSoundTransform);
}
void MainSound::untouchSE() {
    effect("UntouchSound", soundTransform100);
}
void MainSound::ohSE() {
    effect("OhSound", soundTransform100);
}
void MainSound::daySE() {
    effect("DaySound", soundTransform100);
}
void MainSound::chimeSE() {
    effect("ChimeSound", soundTransform100);
}
void MainSound::talkSE() {
    effect("TalkSound", soundTransform100);
}
void MainSound::shoutSE(int kaisu) {
    effect("ShoutSound", soundTransform100, kaisu);
}
void MainSound::itemFallSE() {
    effect("E1Sound", soundTransform100);
}
void MainSound::buySE() {
    effect("BuySound", soundTransform100);
}
void MainSound::writeSE() {
    effect("WriteSound", soundTransform100);
}
void MainSound::gaugeSE() {
    effect("GaugeUpSound", soundTransform100);
}
void MainSound::lvSE() {
    effect("LevelUpSound", soundTransform100);
}
void MainSound::fallSE() {
    effect("FallSound", soundTransform100);
}
void MainSound::noticeSE() {
    effect("KaihouSound", soundTransform100);
}

}  // namespace ravu
