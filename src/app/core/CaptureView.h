#pragma once
// What the capture viewer shows of a capture: its pixels inside the captured
// selection and black (index 0) outside.

struct TCaptureData;
class TSelvanBitmap;

// Makes `view` anew at the capture's size and depth (8-bit views take the
// capture's palette) and fills it; the capture is only read. False when the
// capture has no image or the view cannot be made.
bool ComposeCaptureView(const TCaptureData& capture, TSelvanBitmap& view);

