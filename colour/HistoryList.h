#pragma once

#include <string>

// The list the pick history lives in: the window's list box, or a plain vector in tests and tools.
class HistoryList {
public:
    virtual ~HistoryList() = default;
    virtual int count() const = 0;
    virtual std::string entry(int i) const = 0;
    virtual void setEntry(int i, const std::string& text) = 0;
    virtual void append(const std::string& text) = 0;
};
