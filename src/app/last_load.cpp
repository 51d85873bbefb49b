#include "app/last_load.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "update/load_history.h"

using lang::TextId;

namespace last_load {

QString loadMoment(const QDateTime &utc)
{
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString lastLoadText(const QString &confDir, const lang::TextTable &texts)
{
    if (confDir.isEmpty())
        return QString();
    const std::optional<update::history::Entry> load = update::history::lastConfigurationLoad(confDir);
    if (!load)
        return QString();
    const common::Expected<QStringList> changed = update::history::changedFiles(confDir, load->path);
    const TextId id = !changed             ? TextId::LastLoadNotCompared
                      : changed->isEmpty() ? TextId::LastLoadUnchanged
                                           : TextId::LastLoadChanged;
    return texts[id].arg(loadMoment(load->description->utc), load->description->deviceAddress);
}

} // namespace last_load
