#pragma once
// A row of colour swatches: the chosen colours of the outline tool shown as
// the colours themselves; the palette numbers go in the tooltip.
#include <QColor>
#include <QWidget>
#include <vector>

class TColourSwatches : public QWidget {
    Q_OBJECT
public:
    struct TSwatch {
        int index;      // palette entry, or -1 for a colour without one
        QColor colour;
    };
    explicit TColourSwatches(QWidget* parent = nullptr);
    void SetSwatches(std::vector<TSwatch> swatches);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(kCell, kCell); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kCell = 12;
    std::vector<TSwatch> swatches_;
};
