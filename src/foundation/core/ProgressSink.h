#pragma once
// Progress of a long operation: started with a total, stepped, finished. An
// engine that can stop part-way asks Cancelled() between its rows or bands
// and, when it says so, stops and reports that it did not finish; the caller
// puts back what was written.
class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    virtual void Start(int total) = 0;
    virtual void Progress(int position) = 0;
    virtual void Finish() = 0;
    virtual bool Cancelled() = 0;
};
