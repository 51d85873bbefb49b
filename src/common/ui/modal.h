#pragma once

#include <functional>

class QDialog;

// Modal showings go through here, so a test can drive a dialog without a nested event loop.
namespace modal {

// Shows the dialog modally and returns its result.
int exec(QDialog *dialog);

// Replaces the showing for tests: the runner gets the dialog and returns its result. An empty runner
// restores the normal modal showing.
using Runner = std::function<int(QDialog *)>;
void setRunnerForTests(Runner runner);

} // namespace modal
