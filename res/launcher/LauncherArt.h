#pragma once
// The launcher's own pictures, drawn at run time: the splash picture (bitmap 131,
// 400 x 300, 24 bits per pixel) and the program icon (icon 128).
#include <QIcon>
#include <QImage>

QImage DrawSplashPicture();
QIcon DrawLauncherIcon();
