#pragma once
// The progress of an N3D simulation: a running position shown through the
// application's progress sink (none in tests and headless runs), and the
// sink's cancel, asked on the thread that runs the rendering between its
// slabs of rows.
#include "image/UnionBitmap.h"

class TN3DProgress {
public:
    explicit TN3DProgress(TProgressSink* sink) : sink_(sink) {}
    void Start(int total) {
        position_ = 0;
        if (sink_) sink_->Start(total);
    }
    void Show(int position) {
        position_ = position;
        if (sink_) sink_->Progress(position);
    }
    void Advance(int steps) { Show(position_ + steps); }
    void Finish() {
        if (sink_) sink_->Finish();
    }
    int Position() const { return position_; }
    bool Cancelled() { return sink_ && sink_->Cancelled(); }

private:
    TProgressSink* sink_;
    int position_ = 0;
};
