#pragma once

// Where the settings window places its controls, in pixels at 100 %: the window, OK and Cancel in its
// button panel, and the rows of every collapsible panel's body, a label column and a field column.
namespace pargen_layout {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 700;
// The window may be this low on a small screen; its panels then scroll.
constexpr int kMinimumHeight = 240;
// Cancel ends the button panel this far from its right edge, OK stands this far left of Cancel.
constexpr int kButtonRightMargin = 8;
constexpr int kButtonGap = 6;

// The grid inside a panel body.
constexpr int kFirstRowTop = 9;
constexpr int kRowStep = 28;
constexpr int kLabelLeft = 14;
constexpr int kFieldLeft = 191;
constexpr int kFieldWidth = 238;
constexpr int kEditHeight = 21;
constexpr int kMultiLineHeight = 23;
constexpr int kCheckBoxHeight = 20;
constexpr int kRowCheckBoxWidth = 415;
constexpr int kGatewayCheckBoxWidth = 175;
constexpr int kOctetWidth = 55;
constexpr int kOctetStep = 61;
// The dot between two octets stands this far left of the next octet.
constexpr int kDotOffset = 5;
// A label's text sits this much lower than its field's top, on the field's baseline.
constexpr int kLabelDrop = 4;
// The warning mark of a TLS field stands this far left of the field.
constexpr int kMarkGap = 20;
// The button that loads a TLS field from a file ends the field's row, inside the field column.
constexpr int kFileButtonWidth = 24;
constexpr int kFileButtonGap = 2;
// Below the lowest visible control of a panel.
constexpr int kPanelBottomMargin = 12;

// The top of a row of a panel body, 1 for the first.
constexpr int rowTop(int row)
{
    return kFirstRowTop + (row - 1) * kRowStep;
}

} // namespace pargen_layout
