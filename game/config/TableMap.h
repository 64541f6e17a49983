#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grove {

// The parsed records of one table: found by key, iterated in file order.
template <class T>
class TableMap {
  public:
    using Ptr = std::shared_ptr<T>;

    // False (and nothing added) when the key is taken.
    bool Add(const std::string& key, Ptr record) {
        if (!index_.emplace(key, order_.size()).second) return false;
        order_.push_back(std::move(record));
        return true;
    }
    Ptr Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : order_[it->second];
    }
    bool Contains(const std::string& key) const { return index_.count(key) > 0; }
    const std::vector<Ptr>& InOrder() const { return order_; }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }
    void clear() {
        order_.clear();
        index_.clear();
    }

  private:
    std::vector<Ptr> order_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace grove
