#pragma once

#include <memory>

namespace rt {
class SoundPort;
class SoundPlayback;
}  // namespace rt

namespace ravu {

// The game's sounds: one background track at a time, chosen by number, and short effects that
// may overlap. Every playback takes the level that holds when it starts; only the running
// track follows a change of the setting.
class MainSound {
  public:
    // Background track numbers.
    static constexpr int FIELD = 1;
    static constexpr int MEMORY = 2;  // the title screen and the modern era
    static constexpr int OPENING = 3;
    static constexpr int ENDING = 4;
    static constexpr int SILENCE = 98;
    static constexpr int RESTART = 99;

    // Without a port every sound is silent (a host with no audio).
    void setPort(std::shared_ptr<rt::SoundPort> port) { port_ = std::move(port); }

    // 1 to 4 start a track, 5 to 9 and 98 silence it, 99 starts the current one again from
    // its start position. Asking for the track that already plays leaves it playing.
    void setMainSound(int n);
    // Every level on, or all of them 0 (sound off, or the game is in the background); the
    // running track follows at once at the main level.
    void setLevels(bool on);
    // The game goes to the background: the track stops; activation restarts it with 99.
    void stopMainSound();

    void clickSE();
    void untouchSE();
    void ohSE();
    void daySE();
    void chimeSE();
    void talkSE();
    void shoutSE(int kaisu = 1);
    void itemFallSE();
    void buySE();
    void writeSE();
    void gaugeSE();
    void lvSE();
    void fallSE();
    void noticeSE();

    double mainTransform = 0.3;
    double soundTransform50 = 0.5;
    double soundTransform100 = 1;
    double clickSoundTransform = 1;

    int mainSoundFlg = 0;
    std::shared_ptr<rt::SoundPlayback> mainChannel;

  private:
    void effect(const char* name, double level, int plays = 1);

    std::shared_ptr<rt::SoundPort> port_;
};

}  // namespace ravu
