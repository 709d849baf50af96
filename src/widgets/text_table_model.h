#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace corvalen {

// A read-only table of rows, `Columns` wide: a refresh replaces every row at
// once and tells the view once, of the rows that changed only. A cell's text
// is written when the view asks for it, so a long table writes the rows on
// screen only.
template <int Columns, typename RowType> class RowTableModel : public QAbstractTableModel {
public:
    static constexpr int columns = Columns;
    using Row = RowType;
    using Headers = std::array<QString, Columns>;

    using QAbstractTableModel::QAbstractTableModel;

    // Whether any row changed.
    bool set_rows(std::vector<Row> rows)
    {
        if (rows.size() != rows_.size()) {
            this->beginResetModel();
            rows_ = std::move(rows);
            this->endResetModel();
            return true;
        }
        // A keystroke changes a row or two and the totals; the view (and a
        // screen reader) hears of those.
        std::size_t first = 0;
        while (first < rows.size() && rows[first] == rows_[first])
            ++first;
        std::size_t last = rows.size();
        while (last > first && rows[last - 1] == rows_[last - 1])
            --last;
        rows_ = std::move(rows);
        if (first == last)
            return false;
        Q_EMIT this->dataChanged(this->index(static_cast<int>(first), 0),
            this->index(static_cast<int>(last) - 1, Columns - 1), {Qt::DisplayRole});
        return true;
    }
    void set_headers(const Headers &headers)
    {
        headers_ = headers;
        Q_EMIT this->headerDataChanged(Qt::Horizontal, 0, Columns - 1);
    }
    [[nodiscard]] const std::vector<Row> &rows() const { return rows_; }
    [[nodiscard]] const Headers &headers() const { return headers_; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return text(rows_[static_cast<std::size_t>(index.row())], index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columns)
            return headers_[static_cast<std::size_t>(section)];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

protected:
    // The text of a row's cell in a column.
    virtual QString text(const Row &row, int column) const = 0;
    std::vector<Row> rows_;

private:
    Headers headers_;
};

// A read-only table of texts.
template <int Columns> class TextTableModel : public RowTableModel<Columns, std::array<QString, Columns>> {
public:
    using RowTableModel<Columns, std::array<QString, Columns>>::RowTableModel;

    void set_column(int column, const QStringList &texts)
    {
        auto &rows = this->rows_;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i][static_cast<std::size_t>(column)] = texts.value(static_cast<qsizetype>(i));
        if (!rows.empty())
            Q_EMIT this->dataChanged(
                this->index(0, column), this->index(this->rowCount() - 1, column), {Qt::DisplayRole});
    }

protected:
    QString text(const std::array<QString, Columns> &row, int column) const override
    {
        return row[static_cast<std::size_t>(column)];
    }
};

} // namespace corvalen
