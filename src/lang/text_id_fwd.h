#pragma once

// The type of a text's id without the list of names (text_ids.h), for headers that only pass an id on:
// adding a text then recompiles only the files that name one.
namespace lang {
enum class TextId : int;
} // namespace lang
