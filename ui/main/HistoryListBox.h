#pragma once

#include "colour/HistoryList.h"
#include "ui/controls/ListBox.h"

// The history logic works on any HistoryList; this one is the window's list box.
class HistoryListBox : public HistoryList {
public:
    explicit HistoryListBox(ListBox* list) : list_(list) {}

    int count() const override { return list_->listCount(); }
    std::string entry(int i) const override { return list_->list(i).toStdString(); }
    void setEntry(int i, const std::string& text) override {
        list_->setList(i, QString::fromStdString(text));
    }
    void append(const std::string& text) override { list_->addItem(QString::fromStdString(text)); }

private:
    ListBox* list_;
};
