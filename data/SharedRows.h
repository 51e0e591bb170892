#pragma once
// An immutable list of rows that several tables hand out together: a price row reached
// through the food table is the very row of the combined table, and a list published under
// two names is one list. Copying a SharedRows copies the handle, never the rows.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace ravu {

template <class Row>
class SharedRows {
  public:
    using RowPtr = std::shared_ptr<const Row>;

    SharedRows() : list_(std::make_shared<const std::vector<RowPtr>>()) {}
    explicit SharedRows(std::vector<RowPtr> rows)
        : list_(std::make_shared<const std::vector<RowPtr>>(std::move(rows))) {}

    // Bounds are checked: a bad item number is a programming fault and must not read past
    // the table.
    const Row& operator[](std::size_t i) const { return *list_->at(i); }
    const RowPtr& row(std::size_t i) const { return list_->at(i); }
    std::size_t size() const { return list_->size(); }

    // True when both handles name one and the same list.
    bool sameList(const SharedRows& other) const { return list_ == other.list_; }

  private:
    std::shared_ptr<const std::vector<RowPtr>> list_;
};

}  // namespace ravu
