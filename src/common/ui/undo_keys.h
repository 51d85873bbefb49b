#pragma once

class QKeyEvent;

// The keys of undo and redo in every window that edits: Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo,
// whichever of them the platform names its redo key.
namespace undo_keys {

bool isUndo(const QKeyEvent *event);
bool isRedo(const QKeyEvent *event);

} // namespace undo_keys
