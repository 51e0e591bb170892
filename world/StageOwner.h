#pragma once

namespace rt {
class Clip;
}

namespace ravu {

class MainBase;

// What the stage, the map and the members need of the screen that holds them (the field
// scene). The world sits below that screen and reaches it only through this.
class StageOwner {
  public:
    virtual ~StageOwner() = default;

    // The application object: pictures, sounds, tables and the save object.
    virtual MainBase& main() = 0;
    // Drops left this month, 4..0; picks the time of day.
    virtual int oddWeek() const = 0;
    // The four-frame time-of-day icon (`count_down._time`); null when the screen has none.
    virtual rt::Clip* timeIcon() = 0;
    // Closes any open shop menu or pop-up; a press on the field asks for it.
    virtual void multiAreaFormat() = 0;
    // The fall of a dropped item is over: the next drop may start.
    virtual void clearDropStartFlg() = 0;
    // Starts the people's reaction to the item that has just landed.
    virtual void _playItemMovie(int genre, int itemNo, int rank) = 0;
};

}  // namespace ravu
