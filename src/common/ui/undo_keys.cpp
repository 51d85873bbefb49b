#include "common/ui/undo_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace undo_keys {

bool isUndo(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Undo) ||
           (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier);
}

bool isRedo(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Redo) ||
           (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier) ||
           (event->key() == Qt::Key_Z && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}

} // namespace undo_keys
