#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class Clip;
class Node;
}  // namespace rt

namespace ravu {

class Human;
class MainBase;
class StageParts;

// Field numbers, 1..9.
enum FieldKind : int {
    ROCK = 1,
    FARM = 2,
    SNOW = 3,
    HUNT = 4,
    VILLAGE = 5,
    SEA = 6,
    VOLCANO = 7,
    DESERT = 8,
    FOREST = 9,
};

// The map of nine fields, their scenery and their members. The map itself stays at the
// stage origin: panning moves every field and member inside it.
class mapField {
  public:
    static constexpr int kFields = 9;

    explicit mapField(StageParts& stage);
    ~mapField();
    mapField(const mapField&) = delete;
    mapField& operator=(const mapField&) = delete;

    // One world frame for every member, fields 1..9, by member number.
    void play_loop();
    // Re-reads the field levels: shows the open fields, sets their scenery and adds the
    // members the new levels bring (existing members stay as they are).
    void field_reload();
    // A new day: every member chooses its activity.
    void dayChange();
    // Pans by dx, dy map units (positive dx moves the fields left), within the map's limits.
    void _move(double dx, double dy);
    // Press, drag and release at a stage point.
    void _MouseDown(double stageX, double stageY);
    void _swipeHandler(double stageX, double stageY);
    void _MouseUp(double stageX, double stageY);
    // Puts every target slot's scenery in again from the current object numbers.
    void _MapInstanceReCreate();

    StageParts& parentMC;
    MainBase& main;
    std::shared_ptr<rt::Node> mc;                       // the map's tree
    std::array<std::shared_ptr<rt::Clip>, 10> field{};  // [1..9]

    std::array<int, 10> ACTION_LV_ARRAY{};
    std::array<int, 10> HUM_NUM_ARRAY{};
    std::array<std::vector<std::unique_ptr<Human>>, 10> humanArray;  // [1..9]
    std::array<std::array<int, 10>, 10> fieldInstanceShuruiArray{};
    std::array<std::array<double, 2>, 10> defaultXYArray{};

    int mouseDownFlg = 0;
    double countN = 0;
    double click_X = 0, click_Y = 0;

  private:
    void hideDecorations();
    void placeObject(int fieldNo, int slot, int objectNo);
    double mapScale() const;
};

}  // namespace ravu
