#!/usr/bin/perl
# Decodes each report of the file given with the outside METAR decoder and
# prints, one line per report, separated by '|': wind direction (V when
# variable), wind speed (kt), gust (kt, - when none), visibility (m, the
# figure as reported), temperature, dew point (deg C), altimeter (inHg),
# the present-weather groups (space-separated, - when none).
use strict;
use warnings;
use Geo::METAR;

sub miles {
    my ($t) = @_;
    $t =~ s/^Less than //;
    $t =~ s/^P//;
    my $v = 0;
    for my $part (split / /, $t) {
        if ($part =~ m{^(\d+)/(\d+)$}) { $v += $1 / $2; }
        elsif ($part =~ /^(\d+)$/) { $v += $1; }
    }
    return $v;
}

open(my $in, '<', $ARGV[0]) or die "cannot open $ARGV[0]";
while (my $line = <$in>) {
    chomp $line;
    next if $line eq '';
    my $m = Geo::METAR->new;
    $m->metar($line);
    my $dir = $m->WIND_DIR_DEG;
    $dir = 'V' if !defined $dir || $dir !~ /^\d+$/;
    my $gust = $m->WIND_GUST_KTS;
    $gust = '-' if !defined $gust || $gust eq '';
    my $vis = $m->VISIBILITY // '';
    my $vm = '-';
    if ($vis =~ /^(.*) statute miles$/) { $vm = miles($1) * 1609.344; }
    elsif ($vis =~ /^(\d+) meters$/) { $vm = $1 + 0; }
    my @wx = @{ $m->{weather} || [] };
    printf "%s|%s|%s|%s|%s|%s|%s|%s\n", $dir, ($m->WIND_KTS // '-') + 0, $gust, $vm,
        ($m->TEMP_C // '-') + 0, ($m->DEW_C // '-') + 0, $m->ALT // '-', @wx ? join(' ', @wx) : '-';
}
