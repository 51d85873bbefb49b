#include "app/version_check.h"

#include "common/integer_text.h"
#include "common/program_module.h"
#include "common/trim.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace version_check {

int Conv_Version(const QString &version)
{
    const qsizetype blank = version.indexOf(u' ');
    const QString s =
        common::trimControl(blank < 0 ? QStringView(version) : QStringView(version).mid(blank + 1));
    if (s.size() < 5)
        return -1;
    // The digit before the point and the three after it.
    const QString digits = s.at(0) + s.mid(2, 3);
    return common::readIntegerText(digits, -1);
}

bool isNewer(const QString &answer, const QString &ownVersion)
{
    const QString trimmed = common::trimControl(answer);
    if (trimmed.isEmpty() || trimmed.toUpper() == QLatin1String("VER. 0.000"))
        return false;
    const int own = Conv_Version(ownVersion);
    const int remote = Conv_Version(trimmed);
    return own != -1 && remote != -1 && remote > own;
}

VersionChecker::VersionChecker(QUrl query, QString ownVersion, QObject *parent)
    : QObject(parent), m_query(std::move(query)), m_ownVersion(std::move(ownVersion)),
      m_moduleFile(common::programModuleFile(QLatin1String(kNetworkModule)))
{}

VersionChecker::~VersionChecker() = default;

// The network stack starts with the first check, not with the program.
bool VersionChecker::loadFetcher()
{
    if (m_fetcher)
        return true;
    const common::Expected<QFunctionPointer> entry = common::loadModuleEntry(m_moduleFile, kFetcherEntry);
    if (!entry) {
        qWarning("The update check cannot ask: %s", qUtf8Printable(entry.error()));
        return false;
    }
    // The entry's type is the one the module declares through version_fetcher.h.
    m_fetcher.reset(reinterpret_cast<FetcherEntry>(*entry)());
    return m_fetcher != nullptr;
}

void VersionChecker::Check_Version(std::function<void(bool newer)> answer)
{
    if (!loadFetcher()) {
        QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(false); });
        return;
    }
    m_fetcher->fetch(m_query, m_timeoutMs, kMaxAnswerBytes,
                     [ownVersion = m_ownVersion, answer = std::move(answer)](std::optional<QByteArray> body) {
                         answer(isNewer(body ? QString::fromUtf8(*body) : QString(), ownVersion));
                     });
}

Check VersionChecker::asCheck()
{
    QPointer<VersionChecker> checker(this);
    return [checker](std::function<void(bool)> answer) {
        if (checker)
            checker->Check_Version(std::move(answer));
        else
            QTimer::singleShot(0, [answer] { answer(false); });
    };
}

} // namespace version_check
