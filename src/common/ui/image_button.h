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

    // The colour the button shows now: pressed, under the mouse, or at rest.
    QColor fillColour() const;
    // Where the caption is drawn, beside the picture; a longer caption is cut at its right edge.
    QRect captionRect() const;

protected:
    // Painted here rather than through a style sheet of its own: a window of many buttons then starts
    // without parsing one sheet per button.
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // A dialog that the button opened takes the activation and the mouse with it: the light goes out,
    // and comes back only when the mouse enters the button again.
    bool event(QEvent *event) override;

private:
    void updateToolTip();

    QString m_hint;
    bool m_hintShown = true;
    Highlight m_highlight;
};

// A square picture of the program's resources as the build rendered it at that size (the sizes are
// listed in src/common/CMakeLists.txt); a null pixmap for a picture or size the build did not render.
// With a pixel ratio above 1 it is the rendering at twice the size, for a screen scaled that far, when
// the build made one.
QPixmap renderPicture(const QString &picture, const QSize &size, qreal pixelRatio = 1);

// The picture at its size and at twice its size: the icon paints the one that suits the screen's
// pixel ratio.
QIcon pictureIcon(const QString &picture, const QSize &size);
