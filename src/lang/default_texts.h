#pragma once
#include <cstddef>
namespace lang {
// One English default of the text table; every index not listed defaults to a single blank.
struct DefaultText
{
    int index;
    const char16_t *text;
};
extern const DefaultText kDefaultTexts[];
extern const std::size_t kDefaultTextCount;
} // namespace lang
