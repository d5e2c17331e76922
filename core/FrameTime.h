#pragma once

// Seconds per frame that every per-frame update reads: the mean of the last four frame
// intervals, at most 0.1 s. 0.0001 until the first frame has been measured.
extern float FrameTime;

// The ring of the last four intervals back to 0.025 s each (index 0) and FrameTime back to
// 0.0001. Called when the graphics device is created.
void ResetFrameTime();

// Measures one frame: the interval since the last measurement (Timer ElapsedTime) goes into
// the ring and FrameTime becomes the ring's mean, at most 0.1 s. Called once per frame,
// after presenting. Answers the measured interval.
float MeasureFrameTime();
