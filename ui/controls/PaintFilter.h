#pragma once

#include <cstddef>
#include <cstdint>

// What a control's colours look like on the screen: a map of 0xAARRGGBB pixels, applied only as
// the control paints, so its own image and colours, and everything read from them, stay true.
class PaintFilter {
public:
    virtual ~PaintFilter() = default;

    virtual uint32_t pixel(uint32_t pixel) const = 0;
    // from and to may be the same.
    virtual void pixels(const uint32_t* from, uint32_t* to, std::size_t count) const = 0;
};
