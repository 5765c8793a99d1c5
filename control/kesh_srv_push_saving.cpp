// The save commands of the context menu: the displayed picture as a JPEG file, and the AVI
// recording. The menu offers them only while a played-back picture stands still.
#include "control/kesh_srv_push.h"

void TKeshSrvPush::SaveDisplayedImage() {}

void TKeshSrvPush::SaveAVI() {}

void TKeshSrvPush::StopAVI() {}
