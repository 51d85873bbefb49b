#pragma once

// A window that applies its captions, hints and column titles from the text table. Set_Lang runs at
// creation and again after every language change.
class LanguageAware
{
public:
    virtual ~LanguageAware() = default;
    virtual void Set_Lang() = 0;
};
