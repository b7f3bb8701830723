#pragma once
// The pieces of the illustration browser's pages: the tag grid's model, an
// information panel of twelve rows, and a style preview drawn by the vector
// renderer.
#include "style/core/IllustInformation.h"
#include "style/core/IllustListing.h"
#include "vector/core/objects/VecData.h"

#include <QAbstractListModel>
#include <QGroupBox>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class TStringTable;

class TIllustTagModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void SetEntries(const std::vector<illustlist::TIllustEntry>* entries);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<illustlist::TIllustEntry>* entries_ = nullptr;
};

// A tag fitted into its cell: 130 wide or 160 high, 4 pixels less each way.
QSize FittedTagSize(QSize tag);

class TIllustInfoPanel : public QGroupBox {
    Q_OBJECT
public:
    // Titles from `texts` entries 30 to 41; `suffix` "2" names the detail page's labels.
    TIllustInfoPanel(QWidget* parent, const TStringTable& texts, const QString& suffix);
    void Reset();
    void Show(const illustinfo::TInformation& info);
    bool Present(int row) const { return present_[std::size_t(row)]; }
    QString Value(int row) const;

private:
    std::array<QLabel*, illustinfo::irRowCount> titles_{};
    std::array<QLabel*, illustinfo::irRowCount> values_{};
    std::array<bool, illustinfo::irRowCount> present_{};
};

class TStylePreview : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The objects drawn (not owned; null draws nothing).
    void SetObjects(TVecDataList* objects) { objects_ = objects; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TVecDataList* objects_ = nullptr;
};
