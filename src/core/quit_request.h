#pragma once

namespace corvane {

// Whether the program has been asked to end (a quit signal, a close request), so that
// long work on the main thread, such as a filter push, can stop early and let the
// shutdown begin. Asked on the main thread.
class QuitRequest {
  public:
    virtual ~QuitRequest() = default;
    virtual bool Requested() = 0;
};

// Asked to end when either of two requests says so; the second may be null.
class EitherQuitRequest final : public QuitRequest {
  public:
    EitherQuitRequest(QuitRequest& first, QuitRequest* second) : first_(first), second_(second) {}
    bool Requested() override {
        return first_.Requested() || (second_ != nullptr && second_->Requested());
    }

  private:
    QuitRequest& first_;
    QuitRequest* second_;
};

}  // namespace corvane
