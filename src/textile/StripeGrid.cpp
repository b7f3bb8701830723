// The stripe grids: a row per stripe, colour chips, method names, lengths in
// the design's unit and repetitions; clicks choose colours, cycle methods,
// insert and delete stripes; typed values are checked before they are kept.
#include "textile/StripeForm.h"

#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/TextUtils.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/NumberText.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

namespace {

QColor ChipColour(const TStripeItem& s, int bits, const TPalette* palette) {
    if (bits != 8) return QColor(s.Red, s.Green, s.Blue);
    const std::uint32_t c = palette ? palette->GetColor(s.ColorIndex) : 0;
    return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

// A typed length (real) or repetition (integer); empty and "." are never values.
bool ValidCellText(const QString& text, int col, double& v) {
    if (text.isEmpty() || text == QLatin1String(".")) return false;
    bool ok = false;
    if (col == 3) {
        const std::optional<double> length = TypedNumber(text);
        ok = length.has_value();
        v = length.value_or(v);
    } else if (col == 4) {
        v = text.toInt(&ok);
    }
    return ok;
}

} // namespace

QString TStripeForm::LengthText(const TStripeItem& s) const {
    if (LengthUnit == suDots) return QString::number(s.Length);
    return QString::number(LengthUnit == suInch ? s.LengthInch : s.LengthCm, 'f', 2);
}

void TStripeForm::RepaintGrid(int dir) {
    QTableWidget* g = Grid(dir);
    const TStripeList& list = lists_.List[std::size_t(dir)];
    const QStringList methods{FormText(strings_, 8, QStringLiteral("Normal")), FormText(strings_, 9, QStringLiteral("Reverse")),
                              FormText(strings_, 10, QStringLiteral("Center"))};
    filling_ = true;
    // The columns fit their contents once the grid is filled: fitted after
    // every item the filling took seconds (each item measured every row).
    QHeaderView* header = g->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = g->item(r, c);
            if (!item) g->setItem(r, c, item = new QTableWidgetItem);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setText({});
            item->setBackground(QBrush());
            if (r >= int(list.size())) continue;
            const TStripeItem& s = list[std::size_t(r)];
            if (!s.InUse) continue;
            if (c == 0) item->setBackground(ChipColour(s, BitsPerPixel, window_ ? window_->Palette.get() : nullptr));
            if (c == 1) item->setText(methods.value(s.Method));
            if (c == 2) item->setText(LengthText(s));
            if (c == 3) item->setText(QString::number(s.Repetition));
            if (c >= 2) item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    filling_ = false;
}

void TStripeForm::CommonRefresh(int dir) {
    RepaintGrid(dir);
    PaintStripeImage(true);
    UpdateTextValue();
    UpdateComponentEnabled();
}

bool TStripeForm::PlaceholderRefused() {
    if (!lists_.HasPlaceholder()) return false;
    StripeTell(FormText(MessageTable(), 7, QStringLiteral("Choose the colour of every stripe first.")));
    return true;
}

bool TStripeForm::eventFilter(QObject* watched, QEvent* event) {
    // A press into the overlap box takes the whole value, ready to be typed over.
    if (watched == nedOverlap && event->type() == QEvent::MouseButtonPress) {
        FocusAndSelectAll(nedOverlap);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (int dir = 0; dir < 2; ++dir)
            if (watched == Grid(dir)->viewport()) {
                auto* e = static_cast<QMouseEvent*>(event);
                const QModelIndex at = Grid(dir)->indexAt(e->position().toPoint());
                if (at.isValid()) {
                    Grid(dir)->setCurrentCell(at.row(), at.column());
                    StringGridMouseDown(dir, e->button(), at.row(), at.column());
                }
                // Length and repetition cells open their editor on a click of their own.
                return at.column() < 2;
            }
    return QWidget::eventFilter(watched, event);
}

// The grid's columns: 0 colour, 1 method, 2 length, 3 repetition (the row
// number is the grid's header); `row` is the stripe's index.
void TStripeForm::StringGridMouseDown(int dir, Qt::MouseButton button, int row, int col) {
    TStripeList& list = lists_.List[std::size_t(dir)];
    const int count = int(list.size());
    if (spbtnAdd->isChecked()) {
        spbtnAdd->setChecked(false);
        if (row >= count) return;  // Add mode inserts only before an existing stripe
        TStripeItem placeholder;
        placeholder.InUse = 0;
        list.insert(list.begin() + row, placeholder);
        lists_.Complete[std::size_t(dir)] = 0;
        CommonRefresh(dir);
        return;
    }
    if (spbtnDelete->isChecked()) {
        spbtnDelete->setChecked(false);
        if (row >= count) return;
        list.erase(list.begin() + row);
        CommonRefresh(dir);
        return;
    }
    if (col == 0) {
        if (button == Qt::MiddleButton) return;
        TStripeItem* s = nullptr;
        if (row >= count) {
            if (count >= kStripeGridRows) return;
            list.push_back(DefaultStripe(Dpi));
            s = &list.back();
        } else {
            s = &list[std::size_t(row)];
            if (!s->InUse) {
                *s = DefaultStripe(Dpi);
                lists_.Complete[std::size_t(dir)] = !std::any_of(list.begin(), list.end(), [](const TStripeItem& i) { return !i.InUse; });
            }
        }
        // A colour changes no length: a new stripe keeps the default as it
        // is given (one centimetre), an old one the length typed for it.
        s->ColorIndex = std::uint8_t(ForeIndex);
        s->Red = platform::GetRValue(ForeColor);
        s->Green = platform::GetGValue(ForeColor);
        s->Blue = platform::GetBValue(ForeColor);
        CommonRefresh(dir);
        return;
    }
    if (col == 1 && row < count) {
        TStripeItem& s = list[std::size_t(row)];
        s.Method = NextStripeMethod(s.Method, row > 0 ? list[std::size_t(row - 1)].Method : std::int8_t(smNormal));
        CommonRefresh(dir);
        return;
    }
    if ((col == 2 || col == 3) && row < count && list[std::size_t(row)].InUse) {
        QTableWidget* g = Grid(dir);
        g->editItem(g->item(row, col));
    }
}

// A typed length or repetition: refused when it is no number or negative; a
// zero is kept while other stripes of the list have a length, else the default.
void TStripeForm::StringGridCellEdited(int dir, int row, int col) {
    TStripeList& list = lists_.List[std::size_t(dir)];
    if (row >= int(list.size()) || (col != 2 && col != 3)) return;
    TStripeItem& s = list[std::size_t(row)];
    double v = 0;
    const int column = col + 1;
    if (ValidCellText(Grid(dir)->item(row, col)->text().trimmed(), column, v) && v >= 0) {
        if (v == 0) {
            std::int64_t others = 0;
            for (int i = 0; i < int(list.size()); ++i)
                if (i != row && list[std::size_t(i)].InUse)
                    others += std::int64_t(list[std::size_t(i)].Length) * list[std::size_t(i)].Repetition;
            if (others <= 0) {
                if (column == 3) {
                    const TStripeItem d = DefaultStripe(Dpi);
                    s.Length = d.Length;
                    s.LengthInch = d.LengthInch;
                    s.LengthCm = d.LengthCm;
                } else {
                    s.Repetition = 1;
                }
                v = -1;
            }
        }
        if (v >= 0 && column == 4) s.Repetition = std::int16_t(std::min(v, 32767.0));
        if (v >= 0 && column == 3) {
            const float f = float(std::min(v, 32767.0));
            if (LengthUnit == suDots) {
                s.Length = std::int16_t(int(f));
                s.LengthInch = float(f / Dpi);
                s.LengthCm = float(f * 2.54 / Dpi);
            } else if (LengthUnit == suInch) {
                s.Length = std::int16_t(std::min(int(Dpi * f + 0.5), 32767));
                s.LengthInch = f;
                s.LengthCm = float(f * 2.54);
            } else {
                s.Length = std::int16_t(std::min(int(Dpi * f * kInchPerCm + 0.5), 32767));
                s.LengthInch = float(kInchPerCm * f);
                s.LengthCm = f;
            }
        }
    }
    CommonRefresh(dir);
}

void TStripeForm::InitData(int mode) {
    for (int dir = 0; dir < 2; ++dir)
        if (mode == dir || mode == 2) {
            lists_.List[std::size_t(dir)].clear();
            lists_.Complete[std::size_t(dir)] = 1;
        }
    if (mode == 2) PutBackOwnColours();
}

void TStripeForm::DeleteStripeClick(int tag) {
    InitData(tag);
    if (tag != 1) RepaintGrid(0);
    if (tag != 0) RepaintGrid(1);
    PaintStripeImage(true);
    UpdateTextValue();
    UpdateComponentEnabled();
}

void TStripeForm::spbtnMakeSameClick() {
    int from = 0;
    if (lists_.List[0].empty()) from = 1;
    if (lists_.List[std::size_t(from)].empty()) return;
    const int to = 1 - from;
    lists_.List[std::size_t(to)] = lists_.List[std::size_t(from)];
    lists_.Complete[std::size_t(to)] = lists_.Complete[std::size_t(from)];
    CommonRefresh(to);
}
