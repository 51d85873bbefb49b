#pragma once

// A dialog that reads its project file before it opens. When the file cannot be read the dialog has
// told the user why, and the caller must not open it.
class LoadsBeforeShowing
{
public:
    virtual ~LoadsBeforeShowing() = default;
    virtual bool loadForShowing() = 0;
};
