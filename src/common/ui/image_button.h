#pragma once

#include <QPushButton>

// The program's image button: a picture with the caption left-aligned beside it, lighting up under
// the mouse and turning orange while pressed. Its hint is kept even where the window chooses not to
// show it as a tool tip.
class ImageButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Highlight { Yellow, SkyBlue };

    ImageButton(const QString &objectName, const QString &picture, QWidget *parent,
                Highlight highlight = Highlight::Yellow);

    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    void setHintShown(bool shown);

private:
    void updateToolTip();

    QString m_hint;
    bool m_hintShown = true;
};

// A picture of the program's resources rendered at the given size.
QPixmap renderPicture(const QString &picture, const QSize &size);
