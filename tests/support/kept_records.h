// Global records kept when a test case starts and put back when it ends, so
// that the case leaves them as it found them and the cases of one process
// can run in any order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class KeptRecords {
public:
    KeptRecords() = default;
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;
    ~KeptRecords() { put_back(); }

    // Keeps a copy of a record: a variable, or an array of any rank.
    template <class T>
    KeptRecords& keep(T& record)
    {
        using E = std::remove_all_extents_t<T>;
        constexpr std::size_t n = sizeof(T) / sizeof(E);
        E* first = reinterpret_cast<E*>(&record);
        auto copy = std::make_shared<std::vector<E>>(first, first + n);
        put_back_.push_back([first, copy] { std::copy(copy->begin(), copy->end(), first); });
        return *this;
    }

    // Puts every kept record back, the last kept first; keeps nothing after.
    void put_back()
    {
        for (auto it = put_back_.rbegin(); it != put_back_.rend(); ++it) (*it)();
        put_back_.clear();
    }

private:
    std::vector<std::function<void()>> put_back_;
};
