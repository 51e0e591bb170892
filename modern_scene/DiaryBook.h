#pragma once

#include <memory>

namespace rt {
class Node;
}

namespace ravu {

class MainBase;
class Openning;
class ENDING;
class TapHandlers;

// The development diary: 54 places on six pages of nine thumbnails (the opening, one entry
// per level, the ending once it has been seen). A reached level opens its diary page; the
// opening and the ending places replay those sequences inside the scene.
class DiaryBook {
  public:
    static constexpr int DIARY_MAX_PAGE = 6;
    static constexpr int MAX_LV = 50;
    static constexpr int OPENING_PLACE = 0;
    static constexpr int ENDING_PLACE = 51;

    // scene: the modern scene's tree, holding the diary's pages and the replay holders.
    DiaryBook(MainBase& main, const rt::Node& scene);
    ~DiaryBook();
    DiaryBook(const DiaryBook&) = delete;
    DiaryBook& operator=(const DiaryBook&) = delete;

    // The page from where this run last left it; grow_Lv is the level reached.
    void restore(int grow_Lv);
    void open();
    void attach(TapHandlers& taps);
    void diaryThumb_reload();
    void diary_prev();
    void diary_next();
    void selectDiary(int i);
    void load_diary(int n);
    void _prevLv();
    void _nextLv();
    void _diary_back();
    void openningEnd();
    void endingPlayEnd();
    // The scene goes: the replay clips are let go.
    void _remove();

    int diaryPageNo = 1;
    int loadNo = 1;
    int grow_Lv = 1;
    // Made at the first replay and reused while the scene lives.
    std::unique_ptr<Openning> opMC;
    std::unique_ptr<ENDING> edMC;

    std::shared_ptr<rt::Node> diary_carnelPage;
    std::shared_ptr<rt::Node> diary_page;
    std::shared_ptr<rt::Node> op_pop;
    std::shared_ptr<rt::Node> ed_pop;

  private:
    int place(int i) const { return 9 * (diaryPageNo - 1) + i - 1; }
    bool endingSeen() const;
    void setPage(int page);
    void playOpenning();
    void playEnding();
    void showReplay(rt::Node& holder);
    void replayEnded(rt::Node& holder);

    MainBase& main_;
};

}  // namespace ravu
