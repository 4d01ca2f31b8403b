#pragma once
void tree_scene();
