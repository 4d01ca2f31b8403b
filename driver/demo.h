// The whole program: warning and prompt, the archive, the show and the closing lines.
#pragma once

int demo_main();  // the exit status: 0 for a normal end or a declined prompt, 1 for a failure
