#pragma once

#include "colour/Vision.h"
#include "ui/controls/PaintFilter.h"

// A vision's simulation as the main window's page is painted: the strip, the preview and the
// samples show what a viewer with that vision sees, their own colours staying true.
class VisionFilter : public PaintFilter {
public:
    explicit VisionFilter(Vision vision) : simulator_(vision) {}

    Vision vision() const { return simulator_.vision(); }
    uint32_t pixel(uint32_t pixel) const override { return simulator_.pixel(pixel); }
    void pixels(const uint32_t* from, uint32_t* to, std::size_t count) const override {
        simulator_.pixels(from, to, count);
    }

private:
    VisionSimulator simulator_;
};
