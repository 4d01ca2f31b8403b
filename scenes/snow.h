#pragma once
void snow_scene();
