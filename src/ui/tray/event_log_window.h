#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/event_log.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

// The event log window: the events the drivers reported, newest last, each with the
// lines it ran and its errors, and the messages of the program's log. Events are
// recorded while the window exists. It follows the end unless the user has scrolled up;
// it can be cleared, paused, filtered by device and copied.
class TFEventLog final : public QWidget {
    Q_OBJECT

  public:
    // deviceNames: the devices the filter offers, in catalogue order.
    TFEventLog(EventLog& eventLog, std::vector<std::string> deviceNames, QWidget* parent = nullptr);
    ~TFEventLog() override;

    // Takes the records kept since the last look and shows those the filter lets
    // through. Called by the window's timer; the tests call it to look at once.
    void Refresh();

  private:
    void BuildControls(const std::vector<std::string>& deviceNames);
    void ShowRecords(const std::vector<EventRecord>& records);
    bool Shown(const EventRecord& record) const;
    void bClearClick();
    void bPauseClick(bool paused);
    void bCopyClick();
    void cbDeviceFilterChange();

    EventLog& eventLog_;
    std::uint64_t lastSequence_ = 0;   // the newest record taken
    std::deque<EventRecord> records_;  // those taken, at most as many as the log keeps
    QTimer refreshTimer_;

    QPlainTextEdit* mmLog_;
    QPushButton* bClear_;
    QPushButton* bPause_;
    QComboBox* cbDeviceFilter_;
    QPushButton* bCopy_;
};

}  // namespace corvane
