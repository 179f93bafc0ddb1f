#include "ui/tray/event_log_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

namespace corvane {
namespace {

constexpr int kRefreshIntervalMs = 100;
constexpr QSize kWindowSize(760, 480);
constexpr int kAllDevices = -1;  // item data of the filter's first item
// The view keeps about as many lines as the log keeps records, each with a few lines.
constexpr int kMostLines = static_cast<int>(EventLog::kCapacity) * 8;
// A longer line is cut for the view, ending in an ellipsis.
constexpr qsizetype kMostLineLength = 512;

std::string TimeText(std::chrono::system_clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds))
        .toString(QStringLiteral("HH:mm:ss.zzz"))
        .toStdString();
}

// line as the view shows it: cut to kMostLineLength characters, never inside a
// character that takes two UTF-16 units.
QString ShownLine(const std::string& line) {
    QString shown = QString::fromStdString(line);
    if (shown.size() <= kMostLineLength) {
        return shown;
    }
    qsizetype end = kMostLineLength - 1;
    if (shown[end - 1].isHighSurrogate()) {
        --end;
    }
    shown.truncate(end);
    shown += QChar(0x2026);
    return shown;
}

}  // namespace

TFEventLog::TFEventLog(EventLog& eventLog, std::vector<std::string> deviceNames, QWidget* parent)
    : QWidget(parent, Qt::Window), eventLog_(eventLog) {
    setObjectName("TFEventLog");
    setWindowTitle("Event Log");
    BuildControls(deviceNames);
    eventLog_.SetRecording(true);
    refreshTimer_.setInterval(kRefreshIntervalMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &TFEventLog::Refresh);
    refreshTimer_.start();
    Refresh();
}

TFEventLog::~TFEventLog() {
    eventLog_.SetRecording(false);
}

void TFEventLog::BuildControls(const std::vector<std::string>& deviceNames) {
    mmLog_ = new QPlainTextEdit(this);
    mmLog_->setObjectName("mmLog");
    mmLog_->setReadOnly(true);
    // Nothing here is ever undone: without a history, lines that come and go cost
    // nothing once gone. The oldest lines leave the view, as the oldest records leave
    // the log.
    mmLog_->setUndoRedoEnabled(false);
    mmLog_->setMaximumBlockCount(kMostLines);
    mmLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmLog_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* lDeviceFilter = new QLabel("Device:", this);
    lDeviceFilter->setObjectName("lDeviceFilter");
    cbDeviceFilter_ = new QComboBox(this);
    cbDeviceFilter_->setObjectName("cbDeviceFilter");
    lDeviceFilter->setBuddy(cbDeviceFilter_);
    cbDeviceFilter_->addItem("All devices", kAllDevices);
    for (std::size_t i = 0; i < deviceNames.size(); ++i) {
        cbDeviceFilter_->addItem(QString::fromStdString(deviceNames[i]), static_cast<int>(i));
    }

    bClear_ = new QPushButton("Clear", this);
    bClear_->setObjectName("bClear");
    bPause_ = new QPushButton("Pause", this);
    bPause_->setObjectName("bPause");
    bPause_->setCheckable(true);
    bCopy_ = new QPushButton("Copy", this);
    bCopy_->setObjectName("bCopy");

    auto* controls = new QHBoxLayout;
    controls->addWidget(lDeviceFilter);
    controls->addWidget(cbDeviceFilter_, 1);
    controls->addStretch();
    controls->addWidget(bPause_);
    controls->addWidget(bClear_);
    controls->addWidget(bCopy_);

    auto* window = new QVBoxLayout(this);
    window->addLayout(controls);
    window->addWidget(mmLog_, 1);
    resize(kWindowSize);

    connect(bClear_, &QPushButton::clicked, this, &TFEventLog::bClearClick);
    connect(bPause_, &QPushButton::toggled, this, &TFEventLog::bPauseClick);
    connect(bCopy_, &QPushButton::clicked, this, &TFEventLog::bCopyClick);
    connect(cbDeviceFilter_, &QComboBox::currentIndexChanged, this,
            &TFEventLog::cbDeviceFilterChange);
}

void TFEventLog::Refresh() {
    if (bPause_->isChecked() || eventLog_.LastSequence() == lastSequence_) {
        return;
    }
    std::vector<EventRecord> records = eventLog_.Since(lastSequence_);
    if (records.empty()) {
        return;
    }
    lastSequence_ = records.back().sequence;
    ShowRecords(records);
    for (EventRecord& record : records) {
        records_.push_back(std::move(record));
    }
    while (records_.size() > EventLog::kCapacity) {
        records_.pop_front();
    }
}

// Appends the records that pass the filter; the view stays at the end when it was
// there, and where the user scrolled to otherwise.
void TFEventLog::ShowRecords(const std::vector<EventRecord>& records) {
    QScrollBar& scroll = *mmLog_->verticalScrollBar();
    const bool atEnd = scroll.value() == scroll.maximum();
    const int position = scroll.value();
    QString text;
    for (const EventRecord& record : records) {
        if (!Shown(record)) {
            continue;
        }
        for (const std::string& line : RecordLines(record, TimeText(record.time))) {
            if (!text.isEmpty()) {
                text += '\n';
            }
            text += ShownLine(line);
        }
    }
    if (text.isEmpty()) {
        return;
    }
    mmLog_->appendPlainText(text);
    scroll.setValue(atEnd ? scroll.maximum() : position);
}

bool TFEventLog::Shown(const EventRecord& record) const {
    const int device = cbDeviceFilter_->currentData().toInt();
    return device == kAllDevices || (!record.isMessage && record.deviceIndex == device);
}

void TFEventLog::bClearClick() {
    eventLog_.Clear();
    records_.clear();
    mmLog_->clear();
}

void TFEventLog::bPauseClick(bool paused) {
    if (!paused) {
        Refresh();
    }
}

void TFEventLog::bCopyClick() {
    const QString selected = mmLog_->textCursor().selectedText();
    // A selection's line ends come as paragraph separators.
    QApplication::clipboard()->setText(
        selected.isEmpty() ? mmLog_->toPlainText()
                           : QString(selected).replace(QChar::ParagraphSeparator, '\n'));
}

void TFEventLog::cbDeviceFilterChange() {
    mmLog_->clear();
    const std::vector<EventRecord> records(records_.begin(), records_.end());
    ShowRecords(records);
}

}  // namespace corvane
