#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <optional>

namespace common {

// A file of window places holds a line per window; anything larger is not ours.
inline constexpr qint64 kWindowPlacesFileCap = qint64(64) * 1024;

// Where the user last left each resizable window, by the window's object name: its client area in the
// desktop's coordinates.
using WindowPlaceMap = QMap<QString, QRect>;

// Window_Places.xml beside Morvex.xml in the program folder.
QString windowPlacesPath(const QString &programDir);

// The places the file holds. The file is a convenience: a missing, unreadable or malformed one gives
// nothing, and so does an entry that is not a whole place (every window then opens at its designed
// size), without a word to the user.
WindowPlaceMap readWindowPlaces(const QString &file);

// The places written through a safe save.
Expected<void> saveWindowPlaces(const WindowPlaceMap &places, const QString &file,
                                const SaveDevice &device = {});

// The places of one run: read at the start, changed as windows close, written at the end when a window
// was moved or resized.
class WindowPlaces
{
public:
    explicit WindowPlaces(QString file);

    std::optional<QRect> place(const QString &window) const;
    void remember(const QString &window, const QRect &clientArea);

    bool changed() const { return m_changed; }
    const QString &file() const { return m_file; }
    // Writes the file when a place changed since it was read or last written.
    Expected<void> save(const SaveDevice &device = {});

private:
    QString m_file;
    WindowPlaceMap m_places;
    bool m_changed = false;
};

} // namespace common
