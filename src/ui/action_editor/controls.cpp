#include "ui/action_editor/controls.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>

#include "ui/widgets/separator_guard.h"

namespace corvane {

QRadioButton* Option(const char* name, const QString& caption, QButtonGroup& group, QWidget* page) {
    auto* option = new QRadioButton(caption, page);
    option->setObjectName(name);
    group.addButton(option);
    return option;
}

LabeledEdit* CommandEdit(const char* name, const QString& caption, QWidget* page) {
    auto* edit = new LabeledEdit(name, caption, page);
    RefuseFieldSeparator(*edit);
    return edit;
}

QLabel* Label(const char* name, const QString& caption, QWidget* page) {
    auto* label = new QLabel(caption, page);
    label->setObjectName(name);
    return label;
}

QComboBox* DropDownList(const char* name, QWidget* page) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

QComboBox* DropDownBox(const char* name, QWidget* page) {
    auto* box = new QComboBox(page);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    RefuseFieldSeparator(*box->lineEdit());
    return box;
}

QTreeWidget* ReportList(const char* name, const QStringList& columns, QWidget* page) {
    auto* list = new QTreeWidget(page);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(columns);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
    return list;
}

void AddRow(QTreeWidget& list, const QStringList& columns) {
    auto* row = new QTreeWidgetItem(&list, columns);
    for (int column = 0; column < columns.size(); ++column) {
        row->setToolTip(column, columns[column]);
    }
}

QGridLayout* OptionRows() {
    auto* rows = new QGridLayout;
    rows->setContentsMargins(kOptionIndent, 0, 0, 0);
    rows->setColumnStretch(1, 1);
    return rows;
}

void AddEditRow(QGridLayout& rows, int row, LabeledEdit* edit) {
    rows.addWidget(&edit->EditLabel(), row, 0);
    rows.addWidget(edit, row, 1);
}

QGridLayout* OptionGrid() {
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, kOptionIndent);
    grid->setColumnStretch(kBoxColumn, 1);
    return grid;
}

void AddOptionRow(QGridLayout& grid, int row, QRadioButton* option) {
    grid.addWidget(option, row, 0, 1, -1);
}

void AddBoxRow(QGridLayout& grid, int row, LabeledEdit* edit) {
    grid.addWidget(&edit->EditLabel(), row, kCaptionColumn);
    grid.addWidget(edit, row, kBoxColumn);
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string CaptionOf(const QLabel& label) {
    QString caption = label.text().trimmed();
    while (caption.endsWith(':')) {
        caption.chop(1);
        caption = caption.trimmed();
    }
    return Utf8(caption);
}

std::optional<std::string> SelectedText(const QComboBox& list) {
    if (list.currentIndex() < 0) {
        return std::nullopt;
    }
    return Utf8(list.currentText());
}

}  // namespace corvane
