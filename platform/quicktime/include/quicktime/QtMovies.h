#pragma once
// Starting and ending the movie layer, as the QuickTime movie source does around each reader:
// the media layer first, then the movie toolbox, and the other way round at the end. Every start
// is counted and every end takes one back; the movie calls (CQtMovieFile, CQtTrackReader) open
// nothing while the toolbox is not entered. Any thread.
using OSErr = short;

constexpr OSErr noErr = 0;
// The toolbox was entered before the media layer was initialised.
constexpr OSErr kQtErrMediaLayerNotStarted = -1;

// Flags are not used (0).
OSErr InitializeQTML(long flags);
void TerminateQTML();
// Fails without an initialised media layer.
OSErr EnterMovies();
void ExitMovies();

// Whether the movie toolbox is entered at least once.
bool MoviesEntered();
