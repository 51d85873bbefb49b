#pragma once

#include <QScrollArea>
#include <QWidget>

class QLabel;

// A collapsible panel of the communication settings window: a 24-pixel header with the caption in
// bold grey and an expand/collapse picture on the right, above a body whose controls are placed by hand.
class CategoryPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 24;

    CategoryPanel(const QString &objectName, QWidget *parent);

    QWidget *body() const { return m_body; }
    QString caption() const;
    void setCaption(const QString &caption);

    // The height while expanded, header included; a collapsed panel is only its header.
    int panelHeight() const { return m_panelHeight; }
    void setPanelHeight(int height);
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    void toggleCollapsed() { setCollapsed(!m_collapsed); }

    int shownHeight() const { return m_collapsed ? kHeaderHeight : m_panelHeight; }

signals:
    void shownHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updatePicture();

    QWidget *m_header = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_picture = nullptr;
    QWidget *m_body = nullptr;
    int m_panelHeight = kHeaderHeight;
    bool m_collapsed = false;
};

// The vertical stack of category panels, without gaps, in a scroll area whose bar tracks while dragged.
class CategoryPanelGroup : public QScrollArea
{
    Q_OBJECT

public:
    explicit CategoryPanelGroup(QWidget *parent);

    // The panel goes below the panels added before it.
    CategoryPanel *addPanel(const QString &objectName);
    const QList<CategoryPanel *> &panels() const { return m_panels; }

    // Stacks the visible panels: each one's top is the previous one's top + height.
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_stack = nullptr;
    QList<CategoryPanel *> m_panels;
};
