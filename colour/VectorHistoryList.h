/*
 * Implements the HistoryList interface over a vector the object owns; entries() lends that vector
 * by reference, so the reference must not outlive the list.
 */
#pragma once

#include "colour/HistoryList.h"

#include <string>
#include <vector>

class VectorHistoryList : public HistoryList {
public:
    VectorHistoryList() = default;
    explicit VectorHistoryList(std::vector<std::string> entries);

    int count() const override;
    std::string entry(int i) const override;
    void setEntry(int i, const std::string& text) override;
    void append(const std::string& text) override;

    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
