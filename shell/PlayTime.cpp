/*
 * Turns frames into seconds; takeSeconds leaves frmCnt alone, so part seconds carry over.
 */
#include "shell/PlayTime.h"

namespace ravu {

void PlayTime::play_jikan() {
    frmCnt += 1;
    if (frmCnt > 24) {
        timerCnt += 1;
        frmCnt = 0;
    }
}

int PlayTime::takeSeconds() {
    const int seconds = timerCnt;
    timerCnt = 0;
    return seconds;
}

}  // namespace ravu
