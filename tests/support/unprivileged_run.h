#pragma once

namespace test_support {

// Permission bits stop no one who runs as root, as CI does, so a row about them must run as a user they
// stop. Such a row calls this first. As root, it runs the same row once more, alone, in a child process
// of this test program as the user nobody, in a temporary folder (its TMPDIR and HOME) that nobody owns;
// the row fails with the child's output unless the child passes it, and fails, never skips, when the
// child cannot become nobody. It then returns true: the row is done. When nobody cannot reach the test
// program (a checkout in root's home), the child stays root without any capability instead, which the
// permission bits of its own files stop alike. A process that cannot override permissions anyway (any
// other user) gets false and runs the row here.
bool ranAsUnprivilegedChild();

} // namespace test_support
