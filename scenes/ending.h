#pragma once
void ending_scene();
