#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// Whole programs run as processes for the benchmarks that compare a start with a yardstick's.
namespace child_process {

struct Run
{
    double cpuSeconds = 0; // user and system time of the child (0 where the system does not tell)
    QByteArray output;
};

// The processor time of the children that ended so far (getrusage); 0 where there is none.
inline double childrenCpuSeconds()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#else
    return 0;
#endif
}

// Runs the program to its end; nothing when it fails. One child at a time: the processor time is the
// growth of the children's total across the run.
inline std::optional<Run> run(const QString &program, const QStringList &arguments)
{
    const double before = childrenCpuSeconds();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return Run{childrenCpuSeconds() - before, process.readAllStandardOutput()};
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "cpu 1.25x (goal 1.3x: met)", for a benchmark's label.
inline std::string goalText(const char *what, double ratio, double goal)
{
    return QStringLiteral("%1 %2x (goal %3x: %4)")
        .arg(QLatin1String(what))
        .arg(ratio, 0, 'f', 2)
        .arg(goal, 0, 'f', 1)
        .arg(ratio <= goal ? QLatin1String("met") : QLatin1String("not met"))
        .toStdString();
}

} // namespace child_process
