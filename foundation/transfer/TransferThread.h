#pragma once
// The worker of the transfer dialog. It shares its job (and through it the two HTTP
// clients) with the dialog: whichever side lets go last frees them. The dialog does not
// wait for it: after a stop the dialog closes at once and the worker ends on its own
// after its current read.
#include <memory>

class CTransferJob;

// The thread procedure: runs the job to its end on the calling thread.
int TransferThread(std::shared_ptr<CTransferJob> job);

// Starts TransferThread on a thread of its own, which nobody joins.
void StartTransferThread(std::shared_ptr<CTransferJob> job);

// Workers started by StartTransferThread that have not yet ended; the program waits for
// none at exit, tests wait until this is 0.
int RunningTransferThreads();
