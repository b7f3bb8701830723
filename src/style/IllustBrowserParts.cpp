/*
 * Shows illustration data that the caller keeps. The tag model and the style preview hold plain
 * pointers and read through them whenever the view asks or a repaint comes, so the list or objects
 * must outlive their use here. The information panel instead copies each row's text into its
 * labels and needs nothing afterwards.
 */
#include "style/IllustBrowserParts.h"

#include "foundation/core/StringTable.h"
#include "style/core/CombiDrawing.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

// Only the pointer is stored, so a vector that changed needs another call: the reset makes the
// attached views drop their old indexes and ask for everything again. Null empties the grid.
void TIllustTagModel::SetEntries(const std::vector<illustlist::TIllustEntry>* entries) {
    beginResetModel();
    entries_ = entries;
    endResetModel();
}

int TIllustTagModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !entries_)
        return 0;
    // Every listed illustration has a cell, however many the folder holds.
    return int(entries_->size());
}

// The longer side picks the scale, and a square tag goes by its width. A 200 x 250 tag gets 160 /
// 250 = 0.64, so 128 x 160, less 4 each way: 124 x 156. An empty tag gives an empty size and
// avoids the division by zero.
QSize FittedTagSize(QSize tag) {
    if (tag.isEmpty())
        return {};
    const double s = tag.width() >= tag.height() ? 130.0 / tag.width() : 160.0 / tag.height();
    return {int(s * tag.width() + 0.5) - 4, int(s * tag.height() + 0.5) - 4};
}

QVariant TIllustTagModel::data(const QModelIndex& index, int role) const {
    if (!entries_ || index.row() < 0 || index.row() >= rowCount())
        return {};
    const illustlist::TIllustEntry& e = (*entries_)[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(index.row() + 1) + QLatin1Char('\n') + e.fileName;
    case Qt::DecorationRole:
        // Colour-on-colour stretching: nearest pixels, no smoothing.
        return QPixmap::fromImage(e.tag.scaled(FittedTagSize(e.tag.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    case Qt::ToolTipRole:
        return e.fullPath;
    default:
        return {};
    }
}

TIllustInfoPanel::TIllustInfoPanel(QWidget* parent, const TStringTable& texts, const QString& suffix)
    : QGroupBox(texts.GetString(1), parent) {
    // The order must follow the row numbers of illustinfo, because one index picks the object
    // name, the title text and the grid line.
    static const char* const names[illustinfo::irRowCount] = {"YearSSFW", "Division", "UpType",   "DnType",
                                                               "UpWhole",  "UpSilType", "UpSil",   "UpSle",
                                                               "UpCol",    "DnWhole",  "DnSil",    "DnBelt"};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    for (int row = 0; row < illustinfo::irRowCount; ++row) {
        titles_[std::size_t(row)] = new QLabel(texts.GetString(30 + row), this);
        titles_[std::size_t(row)]->setObjectName(QStringLiteral("LabelPat") + QLatin1String(names[row]) + suffix);
        values_[std::size_t(row)] = new QLabel(this);
        values_[std::size_t(row)]->setObjectName(QStringLiteral("LabelIllust") + QLatin1String(names[row]) + suffix);
        grid->addWidget(titles_[std::size_t(row)], row, 0);
        grid->addWidget(values_[std::size_t(row)], row, 1);
    }
    Reset();
}

// Greys the titles but leaves their wording alone.
void TIllustInfoPanel::Reset() {
    for (int row = 0; row < illustinfo::irRowCount; ++row) {
        present_[std::size_t(row)] = false;
        titles_[std::size_t(row)]->setStyleSheet(QStringLiteral("color: #c0c0c0"));
        values_[std::size_t(row)]->clear();
    }
}

void TIllustInfoPanel::Show(const illustinfo::TInformation& info) {
    for (int row = 0; row < illustinfo::irRowCount; ++row) {
        const illustinfo::TInfoLine& line = info.rows[std::size_t(row)];
        present_[std::size_t(row)] = line.present;
        // An empty style sheet lifts the grey left by Reset or an earlier illustration.
        titles_[std::size_t(row)]->setStyleSheet(line.present ? QString() : QStringLiteral("color: #c0c0c0"));
        values_[std::size_t(row)]->setText(line.value);
    }
    // An unknown main item keeps this title from then on, as the panel shows it.
    if (!info.mainItemKnown)
        titles_[illustinfo::irMainItem]->setText(QStringLiteral("Main Items"));
}

QString TIllustInfoPanel::Value(int row) const { return values_[std::size_t(row)]->text(); }

void TStylePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painted before the null check, so a preview without objects is a blank white box.
    painter.fillRect(rect(), Qt::white);
    if (!objects_)
        return;
    combi::DrawStyle(painter, *objects_, -1, rect());
}
