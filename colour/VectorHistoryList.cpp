/*
 * Keeps the history in one in-memory vector; entry() and setEntry() go through at(), so a negative
 * or too large index throws std::out_of_range and changes nothing.
 */
#include "colour/VectorHistoryList.h"

#include <utility>

VectorHistoryList::VectorHistoryList(std::vector<std::string> entries)
    : entries_(std::move(entries)) {}

int VectorHistoryList::count() const {
    return static_cast<int>(entries_.size());
}

std::string VectorHistoryList::entry(int i) const {
    return entries_.at(static_cast<std::size_t>(i));
}

void VectorHistoryList::setEntry(int i, const std::string& text) {
    entries_.at(static_cast<std::size_t>(i)) = text;
}

void VectorHistoryList::append(const std::string& text) {
    entries_.push_back(text);
}
