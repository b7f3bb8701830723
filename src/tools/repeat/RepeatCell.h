#pragma once
// A position cell of the manual repeat tool's match panels: a small picture
// of the unit's quarters A to D as one match step leaves them (columns of
// letters, top to bottom), pressed to run its step.
#include <QStringList>
#include <QWidget>

#include <functional>

class TRepeatCell : public QWidget {
public:
    // columns: the letters of each column, top to bottom ("DC", "BAB").
    TRepeatCell(QWidget* parent, const char* name, QStringList columns);

    std::function<void()> OnClick;
    std::function<void()> OnHover;
    const QStringList& Columns() const { return columns_; }

public:
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QStringList columns_;
};
