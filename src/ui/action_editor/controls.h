#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <optional>
#include <string>

#include "ui/widgets/labeled_edit.h"

namespace corvane {

// The controls the action editor's pages are made of, and the layouts that line them
// up the same way on every page.

// How far the controls of an option sit to the right of its radio button.
inline constexpr int kOptionIndent = 20;

QRadioButton* Option(const char* name, const QString& caption, QButtonGroup& group, QWidget* page);
// An edit whose text goes into command strings, so it refuses the field separator.
LabeledEdit* CommandEdit(const char* name, const QString& caption, QWidget* page);
QLabel* Label(const char* name, const QString& caption, QWidget* page);
QComboBox* DropDownList(const char* name, QWidget* page);
// A drop-down box that also accepts typed text, refusing the field separator.
QComboBox* DropDownBox(const char* name, QWidget* page);
// A read-only list of rows with a header. Every column is as wide as its widest text,
// and the last one also takes the room that the list has left, so that nothing is cut
// while there is room; what does not fit is in the cells' tool tips.
QTreeWidget* ReportList(const char* name, const QStringList& columns, QWidget* page);
// A row of a report list; each cell's tool tip holds its whole text.
void AddRow(QTreeWidget& list, const QStringList& columns);

// Rows of captions and edits, indented under the option they belong to.
QGridLayout* OptionRows();
void AddEditRow(QGridLayout& rows, int row, LabeledEdit* edit);

// Columns of a page with several options in one grid, so that the captions of all
// options share one column and all boxes start at the same left edge.
inline constexpr int kCaptionColumn = 1;
inline constexpr int kBoxColumn = 2;

// The options across the whole width, their captions and boxes indented under them.
QGridLayout* OptionGrid();
void AddOptionRow(QGridLayout& grid, int row, QRadioButton* option);
void AddBoxRow(QGridLayout& grid, int row, LabeledEdit* edit);

// Texts between the controls and command strings, which are UTF-8.
std::string Utf8(const QString& text);
QString FromUtf8(const std::string& text);
// A box's caption as the user reads it, without the colon that ends some captions.
std::string CaptionOf(const QLabel& label);
// The selected item's text, absent when nothing is selected.
std::optional<std::string> SelectedText(const QComboBox& list);

}  // namespace corvane
