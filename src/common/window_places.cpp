#include "common/window_places.h"

#include "common/file_read.h"
#include "common/xml_file.h"

#include <QDir>
#include <utility>

namespace common {

namespace {

// Far beyond any desktop, near enough to zero that no arithmetic on a place overflows.
constexpr int kWindowPlacesLimit = 100000;

std::optional<int> placeNumber(pugi::xml_node element, const char *name, int lowest)
{
    const std::optional<QString> text = attributeText(element, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < lowest || value > kWindowPlacesLimit)
        return std::nullopt;
    return value;
}

std::optional<QRect> placeOf(pugi::xml_node element)
{
    const std::optional<int> left = placeNumber(element, "left", -kWindowPlacesLimit);
    const std::optional<int> top = placeNumber(element, "top", -kWindowPlacesLimit);
    const std::optional<int> width = placeNumber(element, "width", 1);
    const std::optional<int> height = placeNumber(element, "height", 1);
    if (!left || !top || !width || !height)
        return std::nullopt;
    return QRect(*left, *top, *width, *height);
}

} // namespace

QString windowPlacesPath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("Window_Places.xml"));
}

WindowPlaceMap readWindowPlaces(const QString &file)
{
    WindowPlaceMap places;
    const Expected<QByteArray> content = readRegularFile(file, kWindowPlacesFileCap);
    pugi::xml_document doc;
    if (!content || !loadXmlText(doc, *content))
        return places;
    for (pugi::xml_node element : documentRoot(doc).children("window")) {
        const QString name = attributeText(element, "name").value_or(QString());
        if (const std::optional<QRect> place = placeOf(element); place && !name.isEmpty())
            places.insert(name, *place);
    }
    return places;
}

Expected<void> saveWindowPlaces(const WindowPlaceMap &places, const QString &file, const SaveDevice &device)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Window_Places");
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        pugi::xml_node element = root.append_child("window");
        element.append_attribute("name").set_value(toXmlString(it.key()).c_str());
        element.append_attribute("left").set_value(it->left());
        element.append_attribute("top").set_value(it->top());
        element.append_attribute("width").set_value(it->width());
        element.append_attribute("height").set_value(it->height());
    }
    return saveXmlFile(doc, file, device);
}

WindowPlaces::WindowPlaces(QString file) : m_file(std::move(file)), m_places(readWindowPlaces(m_file)) {}

std::optional<QRect> WindowPlaces::place(const QString &window) const
{
    const auto it = m_places.constFind(window);
    if (it == m_places.cend())
        return std::nullopt;
    return *it;
}

void WindowPlaces::remember(const QString &window, const QRect &clientArea)
{
    if (m_places.value(window) == clientArea)
        return;
    m_places.insert(window, clientArea);
    m_changed = true;
}

Expected<void> WindowPlaces::save(const SaveDevice &device)
{
    if (!m_changed)
        return {};
    Expected<void> saved = saveWindowPlaces(m_places, m_file, device);
    if (saved)
        m_changed = false;
    return saved;
}

} // namespace common
