#pragma once

#include "model/SendData.h"

#include <cstddef>
#include <deque>

/// The link's first-in-first-out queue of frames; the head is the frame the unit is
/// answering. Items are owned and destroyed when they leave the queue.
class CSendDataQueue {
public:
    void append(CSendData item) { m_items.push_back(std::move(item)); }
    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    /// The outstanding frame; only valid while the queue is not empty.
    CSendData &head() { return m_items.front(); }
    const CSendData &head() const { return m_items.front(); }
    /// Item n in queue order (0 = head).
    const CSendData &at(int n) const { return m_items.at(static_cast<std::size_t>(n)); }
    CSendData &at(int n) { return m_items.at(static_cast<std::size_t>(n)); }
    void removeHead();
    void clear() { m_items.clear(); }

private:
    std::deque<CSendData> m_items;
};
