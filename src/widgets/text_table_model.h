#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace corvalen {

// A read-only table of texts, `Columns` wide: a refresh replaces every row
// at once and tells the view once, of the rows that changed only.
template <int Columns> class TextTableModel : public QAbstractTableModel {
public:
    static constexpr int columns = Columns;
    using Row = std::array<QString, Columns>;

    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(std::vector<Row> rows)
    {
        if (rows.size() == rows_.size()) {
            // A keystroke changes a row or two and the totals; the view
            // (and a screen reader) hears of those.
            std::size_t first = 0;
            while (first < rows.size() && rows[first] == rows_[first])
                ++first;
            std::size_t last = rows.size();
            while (last > first && rows[last - 1] == rows_[last - 1])
                --last;
            rows_ = std::move(rows);
            if (first < last)
                Q_EMIT this->dataChanged(this->index(static_cast<int>(first), 0),
                    this->index(static_cast<int>(last) - 1, Columns - 1), {Qt::DisplayRole});
            return;
        }
        this->beginResetModel();
        rows_ = std::move(rows);
        this->endResetModel();
    }
    void set_column(int column, const QStringList &texts)
    {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            rows_[i][static_cast<std::size_t>(column)] = texts.value(static_cast<qsizetype>(i));
        if (!rows_.empty())
            Q_EMIT this->dataChanged(this->index(0, column), this->index(rowCount() - 1, column), {Qt::DisplayRole});
    }
    void set_headers(const Row &headers)
    {
        headers_ = headers;
        Q_EMIT this->headerDataChanged(Qt::Horizontal, 0, Columns - 1);
    }
    [[nodiscard]] const std::vector<Row> &rows() const { return rows_; }
    [[nodiscard]] const Row &headers() const { return headers_; }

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
            return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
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

private:
    std::vector<Row> rows_;
    Row headers_;
};

} // namespace corvalen
