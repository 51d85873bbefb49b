#pragma once

namespace test_support {

// Permission bits stop no one who runs as root, as CI does, so a row about them must run as a user they
// stop. Such a row calls this first. As root, it runs the same row once more, alone, in a child process
// of this test program as the user nobody, in a temporary folder (its TMPDIR and HOME) that nobody owns;
// the row fails with the child's output unless the child passes it, and fails, never skips, when the
// child cannot become nobody. It then returns true: the row is done. As any other user it returns false
// and the row runs here.
bool ranAsUnprivilegedChild();

} // namespace test_support
