#include "common/ui/modal.h"

#include <QDialog>

namespace modal {

namespace {

Runner &runner()
{
    static Runner instance;
    return instance;
}

} // namespace

int exec(QDialog *dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog->exec();
}

void setRunnerForTests(Runner newRunner)
{
    runner() = std::move(newRunner);
}

} // namespace modal
